/*
 * Counts password characters and hashes passwords with Argon2id at the cost a PasswordHasher is
 * built with. The same cost decides whether a stored hash should be made again.
 */
#include "passwords.h"

#include <sodium.h>

#include <stdexcept>

#include "crypto_util.h"

namespace nusakerja::auth {

std::size_t characterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8) {
    // Bytes of the form 10xxxxxx continue a character; "é" is C3 A9, so it counts as one.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;  // not a continuation byte
  }
  return count;
}

bool isWeakPassword(std::string_view password) {
  return characterCount(password) < kMinPasswordLength;
}

PasswordHasher::PasswordHasher(std::uint64_t opsLimit, std::size_t memLimit)
    : opsLimit_(opsLimit), memLimit_(memLimit) {
  ensureSodium();
  if (opsLimit < crypto_pwhash_argon2id_OPSLIMIT_MIN ||
      memLimit < crypto_pwhash_argon2id_MEMLIMIT_MIN) {
    throw std::invalid_argument("Argon2id limits below the minimum");
  }
}

std::string PasswordHasher::hash(std::string_view password) const {
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), opsLimit_, memLimit_,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("password hashing ran out of memory");
  }
  // The buffer holds a NUL-terminated string, so building the return value copies up to that NUL.
  return out;
}

bool PasswordHasher::verify(std::string_view password, const std::string& storedHash) const {
  return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

bool PasswordHasher::needsRehash(const std::string& storedHash) const {
  // Any nonzero result counts, so a malformed hash, for which the call returns -1, is also
  // reported as needing a rehash.
  return crypto_pwhash_str_needs_rehash(storedHash.c_str(), opsLimit_, memLimit_) != 0;
}

}  // namespace nusakerja::auth
