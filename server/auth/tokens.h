// ID tokens: HS256-signed JWTs in the shape Firebase issues, and the signing key kept in the data
// directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace nusakerja::auth {

inline constexpr std::int64_t kIdTokenLifetimeSeconds = 3600;

/** Reads the 32-byte signing key from DIR, creating it (owner-only, 0600) on first start. */
std::string loadOrCreateSigningKey(const std::filesystem::path& dataDir);

struct IdTokenClaims {
  std::string uid;
  std::string email;
  bool emailVerified = false;
  std::string displayName;     // "name" claim, left out when empty
  std::int64_t authTime = 0;   // seconds
  std::int64_t issuedAt = 0;   // seconds
  std::int64_t expiresAt = 0;  // seconds
  std::string tokenId;         // "jti": makes every token unique
};

enum class TokenProblem {
  Malformed,     // not three base64url segments of JSON, wrong algorithm, missing claims
  BadSignature,  // signed with another key or altered
  WrongProject,  // issuer or audience of another project
  Expired,
};

class TokenSigner {
 public:
  TokenSigner(std::string key, std::string projectId);

  /** A signed token for the claims; tokenId is filled with a random value when empty. */
  std::string sign(IdTokenClaims claims) const;

  /** The claims of a token this signer issued and that has not expired at nowSeconds. */
  std::variant<IdTokenClaims, TokenProblem> verify(std::string_view token,
                                                   std::int64_t nowSeconds) const;

 private:
  std::string signature(std::string_view signingInput) const;
  std::string key_;
  std::string projectId_;
  std::string issuer_;
};

}  // namespace nusakerja::auth
