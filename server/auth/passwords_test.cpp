/*
 * Checks that PasswordHasher verifies only exact matches, salts each hash, rejects damaged hashes,
 * decides on rehashing and refuses limits below the minimums. Also checks that the length rule
 * counts characters rather than bytes.
 */
#include "passwords.h"

#include <gtest/gtest.h>

namespace nusakerja::auth {
namespace {

// The smallest Argon2id cost keeps the tests fast; the rules do not depend on it.
const PasswordHasher kHasher(1, 8192);

TEST(PasswordHasher, VerifiesOnlyTheHashedPassword) {
  const std::string hash = kHasher.hash("rahasia-123");
  // A memory limit of 8192 bytes shows in the string as m=8, because Argon2 records memory in
  // kibibytes.
  EXPECT_TRUE(hash.starts_with("$argon2id$v=19$m=8,t=1,p=1$")) << hash;
  EXPECT_TRUE(kHasher.verify("rahasia-123", hash));
  EXPECT_FALSE(kHasher.verify("rahasia-124", hash));
  EXPECT_FALSE(kHasher.verify("", hash));
  EXPECT_FALSE(kHasher.verify("rahasia-123 ", hash));
}

TEST(PasswordHasher, SaltsEveryHash) {
  const std::string first = kHasher.hash("sama-saja");
  const std::string second = kHasher.hash("sama-saja");
  EXPECT_NE(first, second);
  EXPECT_TRUE(kHasher.verify("sama-saja", second));
}

TEST(PasswordHasher, RejectsDamagedHashes) {
  const std::string hash = kHasher.hash("rahasia-123");
  // Covers an empty string, text with no hash format, a hash cut short by four characters, and a
  // well-formed prefix whose salt and digest are far shorter than Argon2 accepts.
  for (const std::string& damaged :
       {std::string(), std::string("plain-text"), hash.substr(0, hash.size() - 4),
        std::string("$argon2id$v=19$m=8,t=1,p=1$AAAA$AAAA")}) {
    EXPECT_FALSE(kHasher.verify("rahasia-123", damaged)) << damaged;
  }
}

TEST(PasswordHasher, AsksForRehashWhenCostDiffers) {
  const std::string cheap = kHasher.hash("rahasia-123");
  const PasswordHasher stronger(2, 16384);
  EXPECT_FALSE(kHasher.needsRehash(cheap));
  EXPECT_TRUE(stronger.needsRehash(cheap));
  EXPECT_TRUE(stronger.verify("rahasia-123", cheap));  // old hashes keep working
  EXPECT_TRUE(kHasher.needsRehash("not a hash"));
}

TEST(PasswordHasher, RefusesLimitsBelowArgon2Minimum) {
  EXPECT_THROW(PasswordHasher(0, 8192), std::invalid_argument);
  // Zero passes is below the one-pass minimum, and 1024 bytes is below the 8192-byte memory
  // minimum.
  EXPECT_THROW(PasswordHasher(1, 1024), std::invalid_argument);
}

TEST(PasswordRules, CountsCharactersNotBytes) {
  struct Case {
    const char* password;
    bool weak;
  };
  const Case cases[] = {
      {"", true},
      {"12345", true},
      {"123456", false},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true},           // five é: ten bytes
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", false},  // six é
      {"\xF0\x9F\x94\x91\xF0\x9F\x94\x91\xF0\x9F\x94\x91", true},   // three emoji
  };
  for (const auto& c : cases) EXPECT_EQ(isWeakPassword(c.password), c.weak) << c.password;
}

}  // namespace
}  // namespace nusakerja::auth
