// What the HTTP server needs of the accounts service: answering its own calls and verifying ID
// tokens. An interface, so that tests and benchmarks can run the server with a stand-in.
#pragma once

#include <optional>
#include <string_view>

#include "auth_service.h"
#include "identity.h"

namespace nusakerja::http {

class Accounts {
 public:
  virtual ~Accounts() = default;
  /** True for the paths the accounts service answers. */
  virtual bool handles(std::string_view path) const = 0;
  /** Answers one accounts call; may be slow (password hashing). Thread-safe. */
  virtual auth::Response handle(const auth::Request& request) = 0;
  /** The member of a valid ID token, or none. Thread-safe. */
  virtual std::optional<documents::Identity> verify(std::string_view idToken) const = 0;
};

/** The real accounts service. */
class AuthServiceAccounts final : public Accounts {
 public:
  explicit AuthServiceAccounts(auth::AuthService& service) : service_(service) {}
  bool handles(std::string_view path) const override;
  auth::Response handle(const auth::Request& request) override;
  std::optional<documents::Identity> verify(std::string_view idToken) const override;

 private:
  auth::AuthService& service_;
};

/** The "exp" claim of a JWT (seconds since the Unix epoch), read without checking the token;
 *  only for tokens that were verified already. 0 when it cannot be read. */
std::int64_t tokenExpiry(std::string_view jwt);

}  // namespace nusakerja::http
