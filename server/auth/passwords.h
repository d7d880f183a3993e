// Password rules and Argon2id hashing (libsodium crypto_pwhash, self-describing hash strings).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nusakerja::auth {

inline constexpr std::size_t kMinPasswordLength = 6;    // characters
inline constexpr std::size_t kMaxPasswordBytes = 4096;  // keeps hashing cost bounded

/** Characters (Unicode code points) of UTF-8 text. */
std::size_t characterCount(std::string_view utf8);

/** True when the password is too short to be accepted ("WEAK_PASSWORD"). */
bool isWeakPassword(std::string_view password);

class PasswordHasher {
 public:
  PasswordHasher(std::uint64_t opsLimit, std::size_t memLimit);

  /** An "$argon2id$…" string holding salt and cost. Throws when memory runs out. */
  std::string hash(std::string_view password) const;

  /** Constant-time check against a stored hash; false for a malformed hash. */
  bool verify(std::string_view password, const std::string& storedHash) const;

  /** True when the stored hash was made with other limits than this hasher's. */
  bool needsRehash(const std::string& storedHash) const;

 private:
  std::uint64_t opsLimit_;
  std::size_t memLimit_;
};

}  // namespace nusakerja::auth
