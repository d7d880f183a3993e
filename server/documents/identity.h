// The signed-in member behind a request, as its verified ID token tells.
#pragma once

#include <cstdint>
#include <string>

namespace nusakerja::documents {

struct Identity {
  std::string uid;
  std::string email;           // empty when the account has none
  std::int64_t expiresAt = 0;  // the token's expiry, seconds since the Unix epoch; 0 when unknown
};

}  // namespace nusakerja::documents
