#pragma once

#include <stdexcept>

namespace nusakerja::host {

// The host, its window or its web view cannot be built. Ends the process with status 101.
class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace nusakerja::host
