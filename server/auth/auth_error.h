// A refused request: the HTTP status and the message of the error envelope the firebase/auth SDK
// reads ("CODE" or "CODE : text").
#pragma once

#include <stdexcept>
#include <string>

namespace nusakerja::auth {

class AuthError : public std::runtime_error {
 public:
  explicit AuthError(std::string message, unsigned status = 400)
      : std::runtime_error(std::move(message)), status_(status) {}
  unsigned status() const { return status_; }

 private:
  unsigned status_;
};

/** {"error":{"code":…,"message":…,"errors":[{"message":…,"domain":"global","reason":"invalid"}]}}
 */
std::string errorBody(unsigned status, const std::string& message);

}  // namespace nusakerja::auth
