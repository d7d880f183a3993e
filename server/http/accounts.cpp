/*
 * Adapts auth::AuthService to the Accounts interface. Path checks and calls are forwarded
 * unchanged. A token the service verifies becomes a documents::Identity with the user's uid and
 * email and an expiry that tokenExpiry reads from the token payload.
 */
#include "accounts.h"

#include <sodium.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace nusakerja::http {

bool AuthServiceAccounts::handles(std::string_view path) const {
  return auth::AuthService::handles(path);
}

auth::Response AuthServiceAccounts::handle(const auth::Request& request) {
  return service_.handle(request);
}

std::optional<documents::Identity> AuthServiceAccounts::verify(std::string_view idToken) const {
  const auto user = service_.verifyIdToken(idToken);
  if (!user) return std::nullopt;
  // The expiry is read only after verifyIdToken accepted the token, so tokenExpiry's unchecked
  // decode never decides validity.
  return documents::Identity{user->uid, user->email, tokenExpiry(idToken)};
}

std::int64_t tokenExpiry(std::string_view jwt) {
  const auto first = jwt.find('.');
  // Two dots are needed. With none or only one, `second` is npos and the result is 0.
  const auto second = first == std::string_view::npos ? first : jwt.find('.', first + 1);
  if (second == std::string_view::npos) return 0;
  // The middle segment is the payload. Trailing '=' are removed because the decoder uses the
  // unpadded URL-safe variant.
  std::string payload(jwt.substr(first + 1, second - first - 1));
  while (!payload.empty() && payload.back() == '=') payload.pop_back();
  std::vector<unsigned char> bytes(payload.size());
  std::size_t length = 0;
  if (sodium_base642bin(bytes.data(), bytes.size(), payload.data(), payload.size(), nullptr,
                        &length, nullptr, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0) {
    return 0;
  }
  // Exceptions are off, so malformed JSON yields a discarded value. That value is not an object,
  // so 0 is returned.
  const auto claims = nlohmann::json::parse(
      bytes.begin(), bytes.begin() + static_cast<long>(length), nullptr, false);
  if (!claims.is_object() || !claims.contains("exp") || !claims["exp"].is_number()) return 0;
  return claims["exp"].get<std::int64_t>();
}

}  // namespace nusakerja::http
