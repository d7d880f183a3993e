/*
 * Tests TokenSigner and loadOrCreateSigningKey. Tokens are signed at a fixed kNow with a constant
 * 32-byte key. payloadOf and withPayload slice the middle segment to read or replace claims while
 * keeping the original header and signature. signedWithKey produces correctly signed tokens over
 * arbitrary payloads, so verify's claim checks can be reached past the MAC. Key tests run in a
 * TempDir that is removed afterwards.
 */
#include "tokens.h"

#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "crypto_util.h"
#include "test_support.h"

namespace nusakerja::auth {
namespace {

using nlohmann::json;

constexpr std::int64_t kNow = 1'750'000'000;

// tokenId is empty so sign must generate one, and authTime ten seconds before issuedAt keeps to
// verify's rule that auth_time not follow iat.
IdTokenClaims sampleClaims() {
  return IdTokenClaims{.uid = "uid123",
                       .email = "sari@contoh.id",
                       .emailVerified = true,
                       .displayName = "Sari",
                       .authTime = kNow - 10,
                       .issuedAt = kNow,
                       .expiresAt = kNow + kIdTokenLifetimeSeconds,
                       .tokenId = ""};
}

const std::string kKey(32, 'k');

json payloadOf(const std::string& token) {
  const auto first = token.find('.');
  const auto last = token.rfind('.');
  return json::parse(*base64UrlDecode(token.substr(first + 1, last - first - 1)));
}

std::string withPayload(const std::string& token, const json& payload) {
  const auto first = token.find('.');
  const auto last = token.rfind('.');
  // token.substr(last) keeps the final dot and the old signature, so the result carries a
  // signature computed over different content.
  return token.substr(0, first + 1) + base64UrlEncode(payload.dump()) + token.substr(last);
}

TEST(TokenSigner, RoundTripsTheClaimsFirebaseIssues) {
  const TokenSigner signer(kKey, "nusakerja-local");
  const std::string token = signer.sign(sampleClaims());
  const json payload = payloadOf(token);
  EXPECT_EQ(payload["iss"], "https://securetoken.google.com/nusakerja-local");
  EXPECT_EQ(payload["aud"], "nusakerja-local");
  EXPECT_EQ(payload["sub"], "uid123");
  EXPECT_EQ(payload["user_id"], "uid123");
  // The difference is kIdTokenLifetimeSeconds because sampleClaims sets exp that far after iat.
  EXPECT_EQ(payload["exp"].get<std::int64_t>() - payload["iat"].get<std::int64_t>(), 3600);
  EXPECT_EQ(payload["auth_time"], kNow - 10);
  EXPECT_EQ(payload["name"], "Sari");
  EXPECT_EQ(payload["email_verified"], true);
  EXPECT_EQ(payload["firebase"]["sign_in_provider"], "password");
  EXPECT_EQ(payload["firebase"]["identities"]["email"][0], "sari@contoh.id");
  EXPECT_FALSE(payload["jti"].get<std::string>().empty());

  const auto verified = signer.verify(token, kNow + 1);
  ASSERT_TRUE(std::holds_alternative<IdTokenClaims>(verified));
  const auto& claims = std::get<IdTokenClaims>(verified);
  EXPECT_EQ(claims.uid, "uid123");
  EXPECT_EQ(claims.email, "sari@contoh.id");
  EXPECT_EQ(claims.authTime, kNow - 10);
  EXPECT_EQ(claims.displayName, "Sari");
}

TEST(TokenSigner, MakesEveryTokenUnique) {
  // The SDK ignores a reply whose ID token equals the current one, new refresh token and all.
  const TokenSigner signer(kKey, "nusakerja-local");
  // Identical claims can differ only through the random jti that sign fills in.
  EXPECT_NE(signer.sign(sampleClaims()), signer.sign(sampleClaims()));
}

TEST(TokenSigner, LeavesOutAnEmptyName) {
  const TokenSigner signer(kKey, "nusakerja-local");
  IdTokenClaims claims = sampleClaims();
  claims.displayName.clear();
  EXPECT_FALSE(payloadOf(signer.sign(claims)).contains("name"));
}

TEST(TokenSigner, ExpiresAtExp) {
  const TokenSigner signer(kKey, "nusakerja-local");
  const std::string token = signer.sign(sampleClaims());
  // Valid one second before exp and Expired at exp itself, since verify treats exp <= now as
  // expired.
  EXPECT_TRUE(std::holds_alternative<IdTokenClaims>(signer.verify(token, kNow + 3599)));
  EXPECT_EQ(std::get<TokenProblem>(signer.verify(token, kNow + 3600)), TokenProblem::Expired);
}

TEST(TokenSigner, RefusesForgedAndForeignTokens) {
  const TokenSigner signer(kKey, "nusakerja-local");
  const std::string token = signer.sign(sampleClaims());
  json otherUser = payloadOf(token);
  otherUser["sub"] = "someone-else";
  json longerLife = payloadOf(token);
  longerLife["exp"] = kNow + 999'999;
  const std::string header = token.substr(0, token.find('.'));
  const std::string payload = base64UrlEncode(payloadOf(token).dump());

  struct Case {
    std::string name;
    std::string token;
    TokenProblem problem;
  };
  // A changed payload or a foreign key fails on the MAC; a foreign project signed with our key
  // passes the MAC and fails on issuer and audience; headers naming another algorithm are
  // Malformed before any MAC check; the 100000-character token exceeds kMaxTokenLength.
  const Case cases[] = {
      {"other sub, old signature", withPayload(token, otherUser), TokenProblem::BadSignature},
      {"longer exp, old signature", withPayload(token, longerLife), TokenProblem::BadSignature},
      {"other key", TokenSigner(std::string(32, 'x'), "nusakerja-local").sign(sampleClaims()),
       TokenProblem::BadSignature},
      {"other project", TokenSigner(kKey, "another-project").sign(sampleClaims()),
       TokenProblem::WrongProject},
      {"unsigned (alg none)",
       base64UrlEncode(R"({"alg":"none","typ":"JWT"})") + "." + payload + ".",
       TokenProblem::Malformed},
      {"HS256 header swapped for HS512",
       base64UrlEncode(R"({"alg":"HS512","typ":"JWT"})") + token.substr(token.find('.')),
       TokenProblem::Malformed},
      {"signature cut to 24 bytes", token.substr(0, token.size() - 11), TokenProblem::BadSignature},
      {"empty", "", TokenProblem::Malformed},
      {"two segments", header + "." + payload, TokenProblem::Malformed},
      {"four segments", token + ".x", TokenProblem::Malformed},
      {"not base64", "!!!." + payload + ".abc", TokenProblem::Malformed},
      {"huge", std::string(100'000, 'a'), TokenProblem::Malformed},
  };
  // Each case must fail with exactly the listed problem, so moving a check earlier or later in
  // verify shows up here.
  for (const auto& c : cases) {
    const auto result = signer.verify(c.token, kNow + 1);
    ASSERT_TRUE(std::holds_alternative<TokenProblem>(result)) << c.name;
    EXPECT_EQ(std::get<TokenProblem>(result), c.problem) << c.name;
  }
}

/** A token over any payload, correctly signed with kKey: what a bug of our own could issue. */
std::string signedWithKey(const json& payload) {
  // Repeats sign's header and MAC computation, so any payload, even one sign would never produce,
  // gets a valid signature.
  const std::string input =
      base64UrlEncode(R"({"alg":"HS256","typ":"JWT"})") + "." + base64UrlEncode(payload.dump());
  unsigned char mac[crypto_auth_hmacsha256_BYTES];
  crypto_auth_hmacsha256(mac, reinterpret_cast<const unsigned char*>(input.data()), input.size(),
                         reinterpret_cast<const unsigned char*>(kKey.data()));
  return input + "." + base64UrlEncode(std::string(reinterpret_cast<char*>(mac), sizeof mac));
}

TEST(TokenSigner, RefusesCorrectlySignedTokensWithBadClaims) {
  const TokenSigner signer(kKey, "nusakerja-local");
  const json good = payloadOf(signer.sign(sampleClaims()));
  // Control case: the unaltered payload re-signed this way must verify, so the failures below come
  // from the claims alone.
  ASSERT_TRUE(std::holds_alternative<IdTokenClaims>(signer.verify(signedWithKey(good), kNow)));

  std::vector<std::pair<std::string, json>> cases;
  // Each listed claim is removed in turn; email_verified and the optional name are not in this
  // list.
  for (const char* claim : {"sub", "iat", "exp", "auth_time", "aud", "iss", "email", "jti"}) {
    json payload = good;
    payload.erase(claim);
    cases.emplace_back(std::string("without ") + claim, payload);
  }
  json textExp = good;
  textExp["exp"] = std::to_string(kNow + 3600);
  cases.emplace_back("exp as text", textExp);
  json emptySub = good;
  emptySub["sub"] = "";
  cases.emplace_back("empty sub", emptySub);
  // kNow+3000 is past the 300-second skew allowed at kNow while exp still lies ahead, so the token
  // reaches the iat check.
  json future = good;
  future["iat"] = kNow + 3000;
  cases.emplace_back("issued in the future", future);
  // auth_time of kNow+5 follows an iat of kNow, which verify rejects.
  json lateAuth = good;
  lateAuth["auth_time"] = kNow + 5;
  cases.emplace_back("auth_time after iat", lateAuth);
  for (const auto& [name, payload] : cases) {
    EXPECT_TRUE(std::holds_alternative<TokenProblem>(signer.verify(signedWithKey(payload), kNow)))
        << name;
  }
}

TEST(SigningKey, IsCreatedOnceWithOwnerOnlyPermissions) {
  const testing::TempDir dir;
  // The nested data directory does not exist yet and is created by the call.
  const std::string key = loadOrCreateSigningKey(dir.path() / "data");
  EXPECT_EQ(key.size(), 32u);
  const auto file = dir.path() / "data" / "auth-signing.key";
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // A second call reads the stored key instead of generating a new one, while a different
  // directory gets its own key.
  EXPECT_EQ(loadOrCreateSigningKey(dir.path() / "data"), key);
  EXPECT_NE(loadOrCreateSigningKey(dir.path() / "other"), key);
  // Nothing but the key is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() / "data"),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(SigningKey, TightensLoosePermissionsAndRefusesADamagedKey) {
  const testing::TempDir dir;
  const std::string key = loadOrCreateSigningKey(dir.path());
  const auto file = dir.path() / "auth-signing.key";
  // Adds group and other read bits, so the next load must strip them back to 0600 while returning
  // the same key.
  std::filesystem::permissions(
      file, std::filesystem::perms::group_read | std::filesystem::perms::others_read,
      std::filesystem::perm_options::add);
  EXPECT_EQ(loadOrCreateSigningKey(dir.path()), key);
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // Truncating to five bytes makes the read length differ from 32, so loading throws instead of
  // creating a new key, because the file still exists.
  std::ofstream(file, std::ios::trunc) << "short";
  EXPECT_THROW(loadOrCreateSigningKey(dir.path()), std::runtime_error);
}

}  // namespace
}  // namespace nusakerja::auth
