/*
 * Drives AuthService end to end through handle(), building requests as the firebase/auth SDK
 * would, and checks replies, stored rows and verifyIdToken results. Each test gets a fixture whose
 * service opens the directory held by dir, with a clock pinned at kStartMs through
 * Options::clockMs so tests can move time forward and back. The fixture uses the cheapest Argon2id
 * cost and small throttle caps: 3 failures per account, 6 per address, within a 60-second window.
 * Some tests open the SQLite file directly to count rows or to set the disabled flag behind the
 * service's back.
 */
#include "auth_service.h"

#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "crypto_util.h"
#include "sqlite.h"
#include "test_support.h"

namespace nusakerja::auth {
namespace {

using nlohmann::json;

// A whole multiple of 1000, so kStartMs / 1000 is exactly the seconds value that the auth_time and
// iat claims carry.
constexpr std::int64_t kStartMs = 1'750'000'000'000;
// The full "CODE : text" message for a too-short password, expected from sign-up, password update
// and password reset alike.
const std::string kWeak = "WEAK_PASSWORD : Password should be at least 6 characters";

// A status with its parsed body; call marks a failure when the body is not JSON.
struct Reply {
  unsigned status = 0;
  json body;

  /** error.message of an error reply, after checking the envelope the SDK relies on. */
  std::string error() const {
    // An error must carry a non-200 status, repeat that status in error.code, and copy the message
    // into errors[0].message.
    EXPECT_NE(status, 200u);
    EXPECT_EQ(body["error"]["code"], status);
    EXPECT_EQ(body["error"]["errors"][0]["message"], body["error"]["message"]);
    return body["error"]["message"].get<std::string>();
  }
};

// Returns the middle segment of "header.payload.signature", base64url-decoded and parsed, with no
// signature check. For "h.p.s", first is 1 and last is 3, so substr(2, 1) yields "p".
json payloadOf(const std::string& token) {
  const auto first = token.find('.');
  const auto last = token.rfind('.');
  return json::parse(*base64UrlDecode(token.substr(first + 1, last - first - 1)));
}

class AuthServiceTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so every test starts with a freshly constructed
  // service.
  AuthServiceTest() { start(); }

  Options options() {
    Options o;
    o.passwordHashOpsLimit = 1;  // cheapest Argon2id: the tests are about the protocol
    // 8192 bytes, which the stored hash records as m=8 (KiB);
    // RenewsHashesMadeWithOtherCostAtSignIn checks for that text.
    o.passwordHashMemLimit = 8192;
    // Small caps let the throttle tests reach a limit in a few calls.
    o.maxFailedSignInsPerAccount = 3;
    o.maxFailedSignInsPerAddress = 6;
    o.failedSignInWindowSeconds = 60;
    // On, so tests can list codes and wipe accounts through the /emulator/ paths.
    o.emulatorEndpoints = true;
    o.publicBaseUrl = "http://127.0.0.1:9999";
    // The lambda reads the atomic on each call, so advanceSeconds takes effect on the very next
    // request, on any thread.
    o.clockMs = [this] { return clock.load(); };
    return o;
  }

  void start() {
    // The old service is destroyed before the new one opens the same directory, so two instances
    // never hold it at once here.
    service.reset();
    service = std::make_unique<AuthService>(dir.path(), options());
  }

  // A negative argument moves the clock back, which tests use to undo an earlier jump.
  void advanceSeconds(std::int64_t seconds) { clock += seconds * 1000; }

  // Fills Request in the order of its fields. By default it sends the key query, a JSON content
  // type and the loopback address.
  Reply call(const std::string& method, const std::string& path, const std::string& body,
             const std::string& query = "key=fake-api-key",
             const std::string& contentType = "application/json",
             const std::string& address = "127.0.0.1") {
    const Response response =
        service->handle(Request{method, path, query, contentType, body, address});
    // Parsing without exceptions turns a non-JSON body into a discarded value, which is reported
    // instead of thrown.
    json parsed = json::parse(response.body, nullptr, false);
    EXPECT_FALSE(parsed.is_discarded()) << response.body;
    return Reply{response.status, parsed};
  }

  // Builds the path "accounts:<operation>" under the identitytoolkit prefix. The address is passed
  // through so that the throttle tests can vary the client.
  Reply post(const std::string& operation, const json& body,
             const std::string& address = "127.0.0.1") {
    return call("POST", "/identitytoolkit.googleapis.com/v1/accounts:" + operation, body.dump(),
                "key=fake-api-key", "application/json", address);
  }

  // Calls the token endpoint form-encoded, as the SDK does; the token is pasted into the body
  // without escaping.
  Reply refresh(const std::string& refreshToken) {
    return call("POST", "/securetoken.googleapis.com/v1/token",
                "grant_type=refresh_token&refresh_token=" + refreshToken, "key=fake-api-key",
                "application/x-www-form-urlencoded");
  }

  // Expects success and returns the whole reply, because later steps read idToken, refreshToken
  // and localId from it.
  json signUp(const std::string& email, const std::string& password = "rahasia-1") {
    const Reply reply = post("signUp", {{"email", email}, {"password", password}});
    EXPECT_EQ(reply.status, 200u) << reply.body;
    return reply.body;
  }

  json signIn(const std::string& email, const std::string& password = "rahasia-1") {
    const Reply reply = post("signInWithPassword", {{"email", email}, {"password", password}});
    EXPECT_EQ(reply.status, 200u) << reply.body;
    return reply.body;
  }

  // Sent with an empty query, so no API key is given. The project segment matches projectId, which
  // the fixture leaves at its default.
  std::vector<json> oobCodes() {
    const Reply reply = call("GET", "/emulator/v1/projects/nusakerja-local/oobCodes", "", "");
    EXPECT_EQ(reply.status, 200u);
    return reply.body["oobCodes"].get<std::vector<json>>();
  }

  // Counts rows through a second connection to DIR/nusakerja.sqlite, independent of the service's
  // own connection.
  std::int64_t rows(const std::string& table) {
    sqlite::Database db(dir.path() / "nusakerja.sqlite");
    auto query = db.prepare("SELECT count(*) FROM " + table);
    query.step();
    return query.integer(0);
  }

  void disable(const std::string& uid) {
    sqlite::Database db(dir.path() / "nusakerja.sqlite");
    db.prepare("UPDATE auth_accounts SET disabled = 1 WHERE uid = ?1").bind(1, uid).run();
  }

  testing::TempDir dir;
  // Atomic because handle may run on several threads at once, as in the concurrent sign-up test,
  // while the clock lambda reads it.
  std::atomic<std::int64_t> clock{kStartMs};
  std::unique_ptr<AuthService> service;
};

// ---- sign-up ----

TEST_F(AuthServiceTest, SignUpCreatesACanonicalAccountWithWorkingTokens) {
  // A mixed-case address is stored and echoed lower-cased.
  const json reply = signUp("Sari@Contoh.ID");
  EXPECT_EQ(reply["kind"], "identitytoolkit#SignupNewUserResponse");
  EXPECT_EQ(reply["email"], "sari@contoh.id");
  EXPECT_EQ(reply["expiresIn"], "3600");
  // The generated uid is 28 characters long.
  EXPECT_EQ(reply["localId"].get<std::string>().size(), 28u);
  EXPECT_FALSE(reply["refreshToken"].get<std::string>().empty());
  EXPECT_FALSE(reply.contains("needConfirmation"));

  const json claims = payloadOf(reply["idToken"]);
  EXPECT_EQ(claims["sub"], reply["localId"]);
  EXPECT_EQ(claims["email"], "sari@contoh.id");
  // auth_time is in seconds: kStartMs / 1000.
  EXPECT_EQ(claims["auth_time"], kStartMs / 1000);
  const auto verified = service->verifyIdToken(reply["idToken"].get<std::string>());
  ASSERT_TRUE(verified.has_value());
  EXPECT_EQ(verified->uid, reply["localId"]);
  EXPECT_EQ(verified->email, "sari@contoh.id");
  EXPECT_FALSE(verified->emailVerified);

  // Stored: a real Argon2id hash, the refresh token only as a digest.
  sqlite::Database db(dir.path() / "nusakerja.sqlite");
  auto hash = db.prepare("SELECT password_hash FROM auth_accounts");
  ASSERT_TRUE(hash.step());
  EXPECT_TRUE(hash.text(0).starts_with("$argon2id$"));
  // Searching token_hash for the raw token finds zero rows, so the token is not stored as given.
  auto token = db.prepare("SELECT count(*) FROM auth_refresh_tokens WHERE token_hash = ?1");
  token.bindBlob(1, reply["refreshToken"].get<std::string>());
  token.step();
  EXPECT_EQ(token.integer(0), 0);
}

TEST_F(AuthServiceTest, SignUpRefusesBadInputAndWritesNothing) {
  signUp("ada@contoh.id");
  struct Case {
    json body;
    std::string error;
  };
  // Each body breaks one rule. Addresses are not trimmed, must have exactly one '@' and no empty
  // label, and a 260-byte address is too long. EMAIL_EXISTS shows that duplicates are found after
  // lower-casing. Wrong JSON types and a 5000-byte password get INVALID_ARGUMENT instead of a
  // Firebase code.
  const Case cases[] = {
      {{{"password", "rahasia-1"}}, "MISSING_EMAIL"},
      {{{"email", ""}, {"password", "rahasia-1"}}, "MISSING_EMAIL"},
      {{{"email", "bukan-email"}, {"password", "rahasia-1"}}, "INVALID_EMAIL"},
      {{{"email", "a b@contoh.id"}, {"password", "rahasia-1"}}, "INVALID_EMAIL"},
      {{{"email", " baru@contoh.id"}, {"password", "rahasia-1"}}, "INVALID_EMAIL"},
      {{{"email", "a@b@contoh.id"}, {"password", "rahasia-1"}}, "INVALID_EMAIL"},
      {{{"email", "baru@contoh..id"}, {"password", "rahasia-1"}}, "INVALID_EMAIL"},
      {{{"email", std::string(250, 'a') + "@contoh.id"}, {"password", "rahasia-1"}},
       "INVALID_EMAIL"},
      {{{"email", "baru@contoh.id"}}, "MISSING_PASSWORD"},
      {{{"email", "baru@contoh.id"}, {"password", ""}}, "MISSING_PASSWORD"},
      {{{"email", "baru@contoh.id"}, {"password", "12345"}}, kWeak},
      {{{"email", "ADA@Contoh.id"}, {"password", "rahasia-1"}}, "EMAIL_EXISTS"},
      {{{"email", 42}, {"password", "rahasia-1"}}, "INVALID_ARGUMENT : email must be a string"},
      {{{"email", "baru@contoh.id"}, {"password", json::array({"x"})}},
       "INVALID_ARGUMENT : password must be a string"},
      {{{"email", "baru@contoh.id"}, {"password", std::string(5000, 'p')}},
       "INVALID_ARGUMENT : password is too long (at most 4096 bytes)"},
  };
  for (const auto& c : cases) {
    const Reply reply = post("signUp", c.body);
    EXPECT_EQ(reply.status, 400u) << c.body;
    EXPECT_EQ(reply.error(), c.error) << c.body;
  }
  // Only the first sign-up left rows: one account and its one refresh token.
  EXPECT_EQ(rows("auth_accounts"), 1);
  EXPECT_EQ(rows("auth_refresh_tokens"), 1);
}

// Six threads race with two spellings of one canonical address. Exactly one gets 200 and the other
// five get EMAIL_EXISTS, so the duplicate check and the insert cannot interleave between requests.
TEST_F(AuthServiceTest, ConcurrentSignUpsOfOneAddressCreateOneAccount) {
  std::atomic<int> created{0};
  std::atomic<int> refused{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 6; ++i) {
    // i is captured by value because the loop variable changes while the threads run.
    threads.emplace_back([&, i] {
      const Reply reply = post(
          "signUp",
          {{"email", i % 2 == 0 ? "Sama@Contoh.id" : "sama@contoh.ID"}, {"password", "rahasia-1"}});
      if (reply.status == 200) ++created;
      if (reply.status == 400 && reply.body["error"]["message"] == "EMAIL_EXISTS") ++refused;
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(created.load(), 1);
  EXPECT_EQ(refused.load(), 5);
  EXPECT_EQ(rows("auth_accounts"), 1);
}

// ---- sign-in ----

TEST_F(AuthServiceTest, SignInAcceptsTheAddressInAnyCase) {
  const json account = signUp("budi@contoh.id");
  // Five seconds on, so that the sign-in's auth_time differs from the sign-up's.
  advanceSeconds(5);
  const json reply = signIn("BUDI@Contoh.Id");
  EXPECT_EQ(reply["kind"], "identitytoolkit#VerifyPasswordResponse");
  EXPECT_EQ(reply["localId"], account["localId"]);
  EXPECT_EQ(reply["registered"], true);
  EXPECT_EQ(reply["expiresIn"], "3600");
  // The sign-in reply gives an unset displayName as an empty string, while lookup omits it.
  EXPECT_EQ(reply["displayName"], "");
  // Each sign-in issues its own refresh token.
  EXPECT_NE(reply["refreshToken"], account["refreshToken"]);
  EXPECT_EQ(payloadOf(reply["idToken"])["auth_time"], kStartMs / 1000 + 5);
  EXPECT_FALSE(reply.contains("mfaPendingCredential"));
}

TEST_F(AuthServiceTest, SignInFailuresDoNotTellWhetherTheAccountExists) {
  const json account = signUp("citra@contoh.id");
  struct Case {
    json body;
    std::string error;
  };
  const Case cases[] = {
      {{{"email", "citra@contoh.id"}, {"password", "salah-sekali"}}, "INVALID_LOGIN_CREDENTIALS"},
      {{{"email", "siapa@contoh.id"}, {"password", "rahasia-1"}}, "INVALID_LOGIN_CREDENTIALS"},
      {{{"email", "citra@contoh.id"}, {"password", ""}}, "MISSING_PASSWORD"},
      {{{"email", ""}, {"password", "rahasia-1"}}, "INVALID_EMAIL"},
      {{{"email", "citra"}, {"password", "rahasia-1"}}, "INVALID_EMAIL"},
  };
  for (const auto& c : cases) {
    const Reply reply = post("signInWithPassword", c.body);
    EXPECT_EQ(reply.error(), c.error) << c.body;
  }
  // A disabled account still answers a wrong password with INVALID_LOGIN_CREDENTIALS.
  // USER_DISABLED comes only with the right password, so the disabled state is not revealed
  // without it.
  disable(account["localId"]);
  EXPECT_EQ(
      post("signInWithPassword", {{"email", "citra@contoh.id"}, {"password", "salah-1"}}).error(),
      "INVALID_LOGIN_CREDENTIALS");
  EXPECT_EQ(
      post("signInWithPassword", {{"email", "citra@contoh.id"}, {"password", "rahasia-1"}}).error(),
      "USER_DISABLED");
}

TEST_F(AuthServiceTest, ThrottlesFailedSignInsPerAccount) {
  signUp("dewi@contoh.id");
  const json wrong = {{"email", "dewi@contoh.id"}, {"password", "salah-sekali"}};
  const json right = {{"email", "DEWI@contoh.id"}, {"password", "rahasia-1"}};
  // Three wrong passwords from three different addresses reach the per-account cap of 3, while no
  // single address comes near its cap of 6.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(post("signInWithPassword", wrong, "10.0.0." + std::to_string(i)).error(),
              "INVALID_LOGIN_CREDENTIALS");
  }
  // Even the right password is refused now, from any address.
  const Reply blocked = post("signInWithPassword", right, "10.9.9.9");
  EXPECT_TRUE(blocked.error().starts_with("TOO_MANY_ATTEMPTS_TRY_LATER")) << blocked.body;
  // All three failures happened at the same clock value. At +59 seconds the oldest is still inside
  // the 60-second window; at +60 it has left the window and sign-in succeeds.
  advanceSeconds(59);
  EXPECT_TRUE(post("signInWithPassword", right).error().starts_with("TOO_MANY_ATTEMPTS"));
  advanceSeconds(1);
  signIn("dewi@contoh.id");
  // Success cleared the count: three more failures are tolerated again.
  for (int i = 0; i < 2; ++i) post("signInWithPassword", wrong);
  // After the clear, two failures leave the count at 2, below the cap, so the right password still
  // passes.
  signIn("dewi@contoh.id");
}

TEST_F(AuthServiceTest, ThrottlesFailedSignInsPerAddressAcrossAccounts) {
  signUp("eka@contoh.id");
  // Six different unknown accounts from one address fill the per-address cap, while no single
  // account has more than one failure.
  for (int i = 0; i < 6; ++i) {
    const json guess = {{"email", "orang" + std::to_string(i) + "@contoh.id"},
                        {"password", "tebakan-1"}};
    EXPECT_EQ(post("signInWithPassword", guess, "203.0.113.7").error(),
              "INVALID_LOGIN_CREDENTIALS");
  }
  const json right = {{"email", "eka@contoh.id"}, {"password", "rahasia-1"}};
  // The seventh attempt from that address is blocked even for another account with its right
  // password. The same request from another address passes, so the block came from the address
  // alone.
  EXPECT_TRUE(post("signInWithPassword", right, "203.0.113.7")
                  .error()
                  .starts_with("TOO_MANY_ATTEMPTS_TRY_LATER"));
  EXPECT_EQ(post("signInWithPassword", right, "198.51.100.1").status, 200u);
}

TEST_F(AuthServiceTest, RenewsHashesMadeWithOtherCostAtSignIn) {
  signUp("fajar@contoh.id");
  const auto storedHash = [&] {
    sqlite::Database db(dir.path() / "nusakerja.sqlite");
    auto query = db.prepare("SELECT password_hash FROM auth_accounts");
    query.step();
    return query.text(0);
  };
  // With the fixture's cost (8192 bytes, 1 pass), the stored hash reads m=8,t=1.
  EXPECT_TRUE(storedHash().starts_with("$argon2id$v=19$m=8,t=1,"));
  service.reset();
  Options stronger = options();
  stronger.passwordHashOpsLimit = 2;
  stronger.passwordHashMemLimit = 16384;
  // After a restart with 16384 bytes and 2 passes, a successful sign-in rewrites the hash as
  // m=16,t=2.
  service = std::make_unique<AuthService>(dir.path(), stronger);
  signIn("fajar@contoh.id");
  EXPECT_TRUE(storedHash().starts_with("$argon2id$v=19$m=16,t=2,")) << storedHash();
  // A second sign-in verifies against the renewed hash.
  signIn("fajar@contoh.id");
}

// ---- lookup and ID tokens ----

TEST_F(AuthServiceTest, LookupDescribesTheMemberWithoutTheHash) {
  const json account = signUp("gita@contoh.id");
  const Reply reply = post("lookup", {{"idToken", account["idToken"]}});
  ASSERT_EQ(reply.status, 200u) << reply.body;
  EXPECT_EQ(reply.body["kind"], "identitytoolkit#GetAccountInfoResponse");
  const json user = reply.body["users"][0];
  EXPECT_EQ(user["localId"], account["localId"]);
  EXPECT_EQ(user["email"], "gita@contoh.id");
  EXPECT_EQ(user["emailVerified"], false);
  // passwordHash is a constant expected string, never the stored $argon2id$ text.
  EXPECT_EQ(user["passwordHash"], "UkVEQUNURUQ=");
  // Account times here are milliseconds written as decimal strings, unlike the seconds used in
  // token claims.
  EXPECT_EQ(user["createdAt"], std::to_string(kStartMs));
  EXPECT_EQ(user["lastLoginAt"], std::to_string(kStartMs));
  EXPECT_FALSE(user.contains("displayName"));
  const json provider = user["providerUserInfo"][0];
  EXPECT_EQ(provider["providerId"], "password");
  EXPECT_EQ(provider["rawId"], "gita@contoh.id");
  EXPECT_EQ(provider["email"], "gita@contoh.id");
}

TEST_F(AuthServiceTest, CallsWithABadIdTokenGetTheCodeThatDecidesSignOut) {
  const json account = signUp("hadi@contoh.id");
  const std::string token = account["idToken"];
  std::string forged = token;
  // Changes one character of the payload segment, so the three-part shape stays but the signature
  // no longer matches.
  forged[forged.find('.') + 5] ^= 1;

  EXPECT_EQ(post("lookup", json::object()).error(), "MISSING_ID_TOKEN");
  EXPECT_EQ(post("lookup", {{"idToken", forged}}).error(), "INVALID_ID_TOKEN");
  EXPECT_EQ(post("lookup", {{"idToken", "a.b.c"}}).error(), "INVALID_ID_TOKEN");
  // A non-string idToken is refused with 400; the message is not pinned.
  EXPECT_EQ(post("lookup", {{"idToken", 7}}).status, 400u);
  EXPECT_FALSE(service->verifyIdToken(forged));

  // Exactly 3600 seconds after issue the token already counts as expired, so it is valid only
  // strictly before iat + 3600.
  advanceSeconds(3600);
  EXPECT_EQ(post("lookup", {{"idToken", token}}).error(), "TOKEN_EXPIRED");
  EXPECT_FALSE(service->verifyIdToken(token));
  // Moving the clock back makes the same token pass the expiry check again for the next cases.
  advanceSeconds(-3600);

  disable(account["localId"]);
  EXPECT_EQ(post("lookup", {{"idToken", token}}).error(), "USER_DISABLED");
  EXPECT_FALSE(service->verifyIdToken(token));

  call("DELETE", "/emulator/v1/projects/nusakerja-local/accounts", "", "");
  EXPECT_EQ(post("lookup", {{"idToken", token}}).error(), "USER_NOT_FOUND");
  // After the wipe the refresh token is unknown, which the token endpoint reports as
  // TOKEN_EXPIRED.
  EXPECT_EQ(refresh(account["refreshToken"]).error(), "TOKEN_EXPIRED");
}

TEST_F(AuthServiceTest, TokensSurviveARestartWithTheSameDataDirectory) {
  const json account = signUp("indah@contoh.id");
  // The restart reopens the same directory, and with it the stored signing key and refresh tokens.
  start();
  EXPECT_TRUE(service->verifyIdToken(account["idToken"].get<std::string>()));
  EXPECT_EQ(refresh(account["refreshToken"]).status, 200u);

  testing::TempDir otherDir;
  const AuthService other(otherDir.path(), options());
  // A service over another directory has neither the signing key nor the account, so it refuses
  // the token.
  EXPECT_FALSE(other.verifyIdToken(account["idToken"].get<std::string>()));
}

// ---- profile and password ----

TEST_F(AuthServiceTest, ProfileUpdatesEchoTheCurrentValues) {
  const json account = signUp("joko@contoh.id");
  const json token = account["idToken"];
  Reply reply = post("update", {{"idToken", token},
                                {"displayName", "Joko Susilo"},
                                {"photoUrl", "https://contoh.id/joko.png"},
                                {"returnSecureToken", true}});
  ASSERT_EQ(reply.status, 200u) << reply.body;
  EXPECT_EQ(reply.body["displayName"], "Joko Susilo");
  EXPECT_EQ(reply.body["photoUrl"], "https://contoh.id/joko.png");
  EXPECT_FALSE(reply.body.contains("idToken"));  // no new session for a profile change

  // Changing one field echoes the other, unchanged.
  reply = post("update", {{"idToken", token}, {"displayName", "Joko S."}});
  EXPECT_EQ(reply.body["displayName"], "Joko S.");
  EXPECT_EQ(reply.body["photoUrl"], "https://contoh.id/joko.png");
  EXPECT_EQ(post("lookup", {{"idToken", token}}).body["users"][0]["displayName"], "Joko S.");

  // A null displayName clears it: the echo shows an empty string, and the lookup at the end of the
  // test omits the field.
  reply = post("update", {{"idToken", token}, {"displayName", nullptr}});
  EXPECT_EQ(reply.body["displayName"], "");
  EXPECT_EQ(reply.body["photoUrl"], "https://contoh.id/joko.png");
  // deleteAttribute names fields by upper-case constants; PHOTO_URL clears photoUrl.
  reply = post("update", {{"idToken", token}, {"deleteAttribute", json::array({"PHOTO_URL"})}});
  EXPECT_EQ(reply.body["photoUrl"], "");
  EXPECT_FALSE(post("lookup", {{"idToken", token}}).body["users"][0].contains("photoUrl"));

  // Refused changes leave the profile as it was.
  EXPECT_EQ(post("update", {{"idToken", token}, {"displayName", std::string(2000, 'x')}}).status,
            400u);
  // Changing the e-mail is refused. A client-sent emailVerified is ignored without an error.
  EXPECT_TRUE(post("update", {{"idToken", token}, {"email", "lain@contoh.id"}})
                  .error()
                  .starts_with("OPERATION_NOT_ALLOWED"));
  EXPECT_EQ(post("update", {{"idToken", token}, {"emailVerified", true}}).body["emailVerified"],
            false);
  // The too-long name, the e-mail change and the emailVerified flag all left the account as the
  // null displayName left it.
  const json user = post("lookup", {{"idToken", token}}).body["users"][0];
  EXPECT_FALSE(user.contains("displayName"));
  EXPECT_EQ(user["email"], "joko@contoh.id");
}

TEST_F(AuthServiceTest, PasswordChangeEndsOtherSessionsAndHandsOutNewTokens) {
  const json phone = signUp("kartika@contoh.id");
  // Two sessions ten seconds apart, and the password change comes ten seconds after the second.
  advanceSeconds(10);
  const json laptop = signIn("kartika@contoh.id");
  advanceSeconds(10);

  const Reply reply = post(
      "update",
      {{"idToken", laptop["idToken"]}, {"password", "baru-sekali"}, {"returnSecureToken", true}});
  ASSERT_EQ(reply.status, 200u) << reply.body;
  EXPECT_EQ(reply.body["expiresIn"], "3600");
  const std::string newToken = reply.body["idToken"];
  const std::string newRefresh = reply.body["refreshToken"];
  EXPECT_NE(newToken, laptop["idToken"]);
  // The new ID token keeps the changing session's auth_time, so a password change does not count
  // as a fresh sign-in.
  EXPECT_EQ(payloadOf(newToken)["auth_time"], payloadOf(laptop["idToken"])["auth_time"]);

  // The new session works; every earlier one is over.
  EXPECT_EQ(post("lookup", {{"idToken", newToken}}).status, 200u);
  EXPECT_EQ(refresh(newRefresh).status, 200u);
  // Both earlier sessions are refused, including the laptop session that made the change, on
  // lookup and on refresh alike.
  for (const json& old : {phone, laptop}) {
    EXPECT_EQ(post("lookup", {{"idToken", old["idToken"]}}).error(), "TOKEN_EXPIRED");
    EXPECT_EQ(refresh(old["refreshToken"]).error(), "TOKEN_EXPIRED");
  }
  EXPECT_EQ(post("signInWithPassword", {{"email", "kartika@contoh.id"}, {"password", "rahasia-1"}})
                .error(),
            "INVALID_LOGIN_CREDENTIALS");
  signIn("kartika@contoh.id", "baru-sekali");
}

TEST_F(AuthServiceTest, PasswordChangeNeedsARecentSignInAndAStrongPassword) {
  const json account = signUp("lina@contoh.id");
  const json token = account["idToken"];
  // A fresh token gets past the recency check and is refused only for the weak password.
  EXPECT_EQ(post("update", {{"idToken", token}, {"password", "pendk"}}).error(), kWeak);
  // 301 seconds after sign-in the token is too old for a password change. The previous test
  // changes the password 10 seconds after a sign-in, so the limit lies between those values.
  advanceSeconds(301);
  EXPECT_EQ(post("update", {{"idToken", token}, {"password", "baru-sekali"}}).error(),
            "CREDENTIAL_TOO_OLD_LOGIN_AGAIN");
  // Refreshing the ID token does not renew the sign-in time.
  const json refreshed = refresh(account["refreshToken"]).body;
  EXPECT_EQ(
      post("update", {{"idToken", refreshed["access_token"]}, {"password", "baru-sekali"}}).error(),
      "CREDENTIAL_TOO_OLD_LOGIN_AGAIN");
  // Nothing changed; re-authenticating makes the change possible.
  EXPECT_EQ(post("lookup", {{"idToken", token}}).status, 200u);
  // A new sign-in gives a new auth_time, which lets the change through.
  const json again = signIn("lina@contoh.id");
  EXPECT_EQ(post("update", {{"idToken", again["idToken"]}, {"password", "baru-sekali"}}).status,
            200u);
}

// ---- token endpoint ----

TEST_F(AuthServiceTest, TokenEndpointAnswersInSnakeCaseAndKeepsAuthTime) {
  const json account = signUp("maya@contoh.id");
  // 1000 seconds on, the refreshed token gets iat = start + 1000 but keeps the original auth_time.
  advanceSeconds(1000);
  const Reply reply = refresh(account["refreshToken"]);
  ASSERT_EQ(reply.status, 200u) << reply.body;
  EXPECT_EQ(reply.body["expires_in"], "3600");
  // The same refresh token is handed back rather than a new one.
  EXPECT_EQ(reply.body["refresh_token"], account["refreshToken"]);
  EXPECT_EQ(reply.body["user_id"], account["localId"]);
  EXPECT_FALSE(reply.body.contains("idToken"));
  const json claims = payloadOf(reply.body["access_token"]);
  EXPECT_EQ(claims["auth_time"], kStartMs / 1000);
  EXPECT_EQ(claims["iat"], kStartMs / 1000 + 1000);
  EXPECT_TRUE(service->verifyIdToken(reply.body["access_token"].get<std::string>()));

  // The token endpoint also takes JSON.
  EXPECT_EQ(
      call("POST", "/securetoken.googleapis.com/v1/token",
           json{{"grant_type", "refresh_token"}, {"refresh_token", account["refreshToken"]}}.dump())
          .status,
      200u);
}

TEST_F(AuthServiceTest, TokenEndpointRefusesUnknownTokensAndBadGrants) {
  const auto form = [&](const std::string& body) {
    return call("POST", "/securetoken.googleapis.com/v1/token", body, "key=k",
                "application/x-www-form-urlencoded");
  };
  // An unknown refresh token reads as TOKEN_EXPIRED, the same code a token of a deleted account
  // gets.
  EXPECT_EQ(form("grant_type=refresh_token&refresh_token=nope").error(), "TOKEN_EXPIRED");
  // grant_type must be present and equal to refresh_token; only then is refresh_token asked for.
  EXPECT_EQ(form("refresh_token=nope").error(), "MISSING_GRANT_TYPE");
  EXPECT_EQ(form("grant_type=password&refresh_token=nope").error(), "INVALID_GRANT_TYPE");
  EXPECT_EQ(form("grant_type=refresh_token").error(), "MISSING_REFRESH_TOKEN");
  // "%zz" is not a valid percent escape, so form decoding fails with 400.
  EXPECT_EQ(form("grant_type=refresh_token&refresh_token=%zz").status, 400u);

  const json account = signUp("nanda@contoh.id");
  disable(account["localId"]);
  EXPECT_EQ(refresh(account["refreshToken"]).error(), "USER_DISABLED");
}

// ---- password reset ----

TEST_F(AuthServiceTest, PasswordResetGoesThroughTheOutbox) {
  const json account = signUp("oki@contoh.id");
  // The address is sent partly upper-case and echoed in canonical form.
  Reply reply =
      post("sendOobCode", {{"requestType", "PASSWORD_RESET"}, {"email", "OKI@contoh.id"}});
  ASSERT_EQ(reply.status, 200u) << reply.body;
  EXPECT_EQ(reply.body["email"], "oki@contoh.id");
  const auto codes = oobCodes();
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0]["email"], "oki@contoh.id");
  EXPECT_EQ(codes[0]["requestType"], "PASSWORD_RESET");
  const std::string code = codes[0]["oobCode"];
  // The link is publicBaseUrl, the emulator action path with mode=resetPassword and lang=en, the
  // code, and the API key taken from the request's key query.
  EXPECT_EQ(codes[0]["oobLink"],
            "http://127.0.0.1:9999/emulator/action?mode=resetPassword&lang=en"
            "&oobCode=" +
                code + "&apiKey=fake-api-key");
  // The admin-side outbox() shows the same code as the emulator listing.
  ASSERT_EQ(service->outbox().size(), 1u);
  EXPECT_EQ(service->outbox()[0].oobCode, code);

  // Looking at the code does not use it, nor does a refused new password.
  reply = post("resetPassword", {{"oobCode", code}});
  EXPECT_EQ(reply.body["email"], "oki@contoh.id");
  EXPECT_EQ(reply.body["requestType"], "PASSWORD_RESET");
  EXPECT_EQ(post("resetPassword", {{"oobCode", code}, {"newPassword", "12345"}}).error(), kWeak);
  // The old password still works after both calls, so neither of them used the code.
  signIn("oki@contoh.id");

  advanceSeconds(1);  // sessions of earlier seconds end with the reset
  reply = post("resetPassword", {{"oobCode", code}, {"newPassword", "sandi-baru"}});
  ASSERT_EQ(reply.status, 200u) << reply.body;
  EXPECT_EQ(reply.body["email"], "oki@contoh.id");
  signIn("oki@contoh.id", "sandi-baru");
  EXPECT_EQ(
      post("signInWithPassword", {{"email", "oki@contoh.id"}, {"password", "rahasia-1"}}).error(),
      "INVALID_LOGIN_CREDENTIALS");
  // Both the refresh token and the ID token from the sign-up are refused after the reset.
  EXPECT_EQ(refresh(account["refreshToken"]).error(), "TOKEN_EXPIRED");
  EXPECT_EQ(post("lookup", {{"idToken", account["idToken"]}}).error(), "TOKEN_EXPIRED");
  // The code is single-use.
  EXPECT_EQ(post("resetPassword", {{"oobCode", code}, {"newPassword", "lagi-lagi"}}).error(),
            "INVALID_OOB_CODE");
  // A used code drops out of the listing.
  EXPECT_TRUE(oobCodes().empty());
  EXPECT_EQ(service->outbox().size(), 1u);  // the mail itself stays in the outbox
}

TEST_F(AuthServiceTest, PasswordResetIsSilentForUnknownAddressesAndCodesExpire) {
  // An unknown address still gets 200 and no code is made, so the reply does not reveal whether an
  // account exists.
  EXPECT_EQ(
      post("sendOobCode", {{"requestType", "PASSWORD_RESET"}, {"email", "tak@ada.id"}}).status,
      200u);
  EXPECT_TRUE(oobCodes().empty());
  EXPECT_EQ(post("sendOobCode", {{"requestType", "PASSWORD_RESET"}}).error(), "MISSING_EMAIL");
  EXPECT_EQ(post("sendOobCode", {{"email", "a@b.id"}}).error(), "MISSING_REQ_TYPE");

  signUp("putri@contoh.id");
  for (int i = 0; i < 2; ++i) {
    post("sendOobCode", {{"requestType", "PASSWORD_RESET"}, {"email", "putri@contoh.id"}});
  }
  const auto codes = oobCodes();
  ASSERT_EQ(codes.size(), 2u);
  // 3600 seconds after issue both codes are past their lifetime, and the listing leaves expired
  // codes out.
  advanceSeconds(3600);
  EXPECT_EQ(post("resetPassword", {{"oobCode", codes[0]["oobCode"]}}).error(), "EXPIRED_OOB_CODE");
  EXPECT_TRUE(oobCodes().empty());
  // Back at +1800 seconds the second code is valid again: the expiry is computed from the clock,
  // and the expired lookup did not delete it.
  advanceSeconds(-1800);
  // Using one reset code retires the other one too.
  EXPECT_EQ(post("resetPassword", {{"oobCode", codes[1]["oobCode"]}, {"newPassword", "sandi-baru"}})
                .status,
            200u);
  EXPECT_EQ(post("resetPassword", {{"oobCode", codes[0]["oobCode"]}}).error(), "INVALID_OOB_CODE");
  EXPECT_EQ(post("resetPassword", {{"oobCode", "tidak-ada"}}).error(), "INVALID_OOB_CODE");
  // An empty body asks for the code before anything else.
  EXPECT_EQ(post("resetPassword", json::object()).error(), "MISSING_OOB_CODE");
}

TEST_F(AuthServiceTest, PasswordResetLiftsTheAccountThrottle) {
  signUp("rina@contoh.id");
  // Three wrong passwords reach the per-account cap of 3.
  for (int i = 0; i < 3; ++i) {
    post("signInWithPassword", {{"email", "rina@contoh.id"}, {"password", "salah-salah"}});
  }
  post("sendOobCode", {{"requestType", "PASSWORD_RESET"}, {"email", "rina@contoh.id"}});
  const std::string code = oobCodes().at(0)["oobCode"];
  EXPECT_EQ(post("resetPassword", {{"oobCode", code}, {"newPassword", "sandi-baru"}}).status, 200u);
  // The successful reset cleared the count, so sign-in passes at once, without waiting out the
  // window.
  signIn("rina@contoh.id", "sandi-baru");
}

// ---- e-mail verification ----

TEST_F(AuthServiceTest, VerificationMailMarksTheAddressVerified) {
  const json account = signUp("sinta@contoh.id");
  const json token = account["idToken"];
  // VERIFY_EMAIL names its account by ID token, not by an e-mail in the body.
  EXPECT_EQ(post("sendOobCode", {{"requestType", "VERIFY_EMAIL"}}).error(), "MISSING_ID_TOKEN");
  Reply reply = post("sendOobCode", {{"requestType", "VERIFY_EMAIL"}, {"idToken", token}});
  ASSERT_EQ(reply.status, 200u) << reply.body;
  EXPECT_EQ(reply.body["email"], "sinta@contoh.id");
  const auto codes = oobCodes();
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0]["requestType"], "VERIFY_EMAIL");
  const std::string code = codes[0]["oobCode"];

  // A verification code cannot reset the password, and a reset code cannot verify.
  EXPECT_EQ(post("resetPassword", {{"oobCode", code}, {"newPassword", "sandi-baru"}}).error(),
            "INVALID_OOB_CODE");
  // Without newPassword, resetPassword describes a code of either kind, including a verification
  // code it would refuse to apply.
  EXPECT_EQ(post("resetPassword", {{"oobCode", code}}).body["requestType"], "VERIFY_EMAIL");
  post("sendOobCode", {{"requestType", "PASSWORD_RESET"}, {"email", "sinta@contoh.id"}});
  // at(1) because the listing now holds both the verification code and the new reset code.
  const std::string resetCode = oobCodes().at(1)["oobCode"];
  // update with an oobCode applies only verification codes.
  EXPECT_EQ(post("update", {{"oobCode", resetCode}}).error(), "INVALID_OOB_CODE");

  reply = post("update", {{"oobCode", code}});
  ASSERT_EQ(reply.status, 200u) << reply.body;
  EXPECT_EQ(reply.body["emailVerified"], true);
  // The change shows in lookup, in verifyIdToken for the unchanged old token and in the
  // email_verified claim of a refreshed token; verifying ends no session.
  EXPECT_EQ(post("lookup", {{"idToken", token}}).body["users"][0]["emailVerified"], true);
  EXPECT_TRUE(service->verifyIdToken(token.get<std::string>())->emailVerified);
  EXPECT_EQ(payloadOf(refresh(account["refreshToken"]).body["access_token"])["email_verified"],
            true);
  // An applied code is single-use. An update with neither oobCode nor idToken asks for an ID
  // token.
  EXPECT_EQ(post("update", {{"oobCode", code}}).error(), "INVALID_OOB_CODE");
  EXPECT_EQ(post("update", json::object()).error(), "MISSING_ID_TOKEN");
}

// ---- transport-level input ----

TEST_F(AuthServiceTest, RefusesBadRequestsWithAClearErrorAndWritesNothing) {
  signUp("tono@contoh.id");
  const std::string signUpPath = "/identitytoolkit.googleapis.com/v1/accounts:signUp";
  struct Case {
    std::string name;
    std::string method;
    std::string path;
    std::string query;
    std::string body;
    unsigned status;
    std::string error;
  };
  const std::string validBody = R"({"email":"baru@contoh.id","password":"rahasia-1"})";
  // Each case pins a status and, where it is not empty, the exact message; an empty message only
  // checks the envelope. A missing or empty key gets 403; a body of about 70,000 bytes gets 413; a
  // non-object body, bad JSON and invalid UTF-8 get 400; wrong methods, unknown paths and another
  // project get 404.
  const Case cases[] = {
      {"no key", "POST", signUpPath, "", validBody, 403,
       "Method doesn't allow unregistered callers (callers without established identity). Please "
       "use API Key or other form of API consumer identity to call this API."},
      {"empty key", "POST", signUpPath, "key=", validBody, 403, ""},
      {"malformed JSON", "POST", signUpPath, "key=k", R"({"email":)", 400,
       "INVALID_ARGUMENT : Invalid JSON payload received."},
      {"array body", "POST", signUpPath, "key=k", "[1,2]", 400, ""},
      {"invalid UTF-8", "POST", signUpPath, "key=k", "{\"email\":\"\xc3(\"}", 400, ""},
      {"oversized body", "POST", signUpPath, "key=k",
       R"({"email":"baru@contoh.id","password":"rahasia-1","x":")" + std::string(70'000, 'x') +
           "\"}",
       413, ""},
      {"GET on an operation", "GET", signUpPath, "key=k", "", 404, ""},
      {"unknown operation", "POST", "/identitytoolkit.googleapis.com/v1/accounts:delete", "key=k",
       "{}", 400, "OPERATION_NOT_ALLOWED : This operation is not offered by this server"},
      {"unknown path", "GET", "/emulator/unknown", "", "", 404, ""},
      {"other project", "GET", "/emulator/v1/projects/lain/oobCodes", "", "", 404, ""},
      {"POST on health", "POST", "/", "", "", 404, ""},
  };
  for (const auto& c : cases) {
    const Reply reply = call(c.method, c.path, c.body, c.query);
    EXPECT_EQ(reply.status, c.status) << c.name;
    const std::string error = reply.error();
    if (!c.error.empty()) {
      EXPECT_EQ(error, c.error) << c.name;
    }
  }
  // None of the refused requests created an account.
  EXPECT_EQ(rows("auth_accounts"), 1);
}

TEST_F(AuthServiceTest, AnswersTheHealthCheck) {
  const Reply reply = call("GET", "/", "", "");
  EXPECT_EQ(reply.status, 200u);
  // The health check needs no API key and answers with a fixed readiness object.
  EXPECT_EQ(reply.body, json::parse(R"({"authEmulator":{"ready":true}})"));
  EXPECT_TRUE(AuthService::handles("/"));
  EXPECT_TRUE(AuthService::handles("/securetoken.googleapis.com/v1/token"));
  // Paths outside the four prefixes belong to other parts of the server.
  EXPECT_FALSE(AuthService::handles("/v1/projects/nusakerja-local/databases"));
}

TEST_F(AuthServiceTest, EmulatorEndpointsAreOffUnlessEnabled) {
  signUp("umar@contoh.id");
  post("sendOobCode", {{"requestType", "PASSWORD_RESET"}, {"email", "umar@contoh.id"}});
  service.reset();
  Options production = options();
  production.emulatorEndpoints = false;
  // Reopening the same directory with emulatorEndpoints off puts both emulator endpoints behind
  // 404. The account stays, and outbox() still returns the earlier mail.
  service = std::make_unique<AuthService>(dir.path(), production);
  EXPECT_EQ(call("GET", "/emulator/v1/projects/nusakerja-local/oobCodes", "", "").status, 404u);
  EXPECT_EQ(call("DELETE", "/emulator/v1/projects/nusakerja-local/accounts", "", "").status, 404u);
  EXPECT_EQ(rows("auth_accounts"), 1);
  EXPECT_EQ(service->outbox().size(), 1u);  // the admin side still reads the outbox
}

TEST_F(AuthServiceTest, DeletingAllAccountsClearsTokensMailsAndThrottles) {
  signUp("vina@contoh.id");
  post("sendOobCode", {{"requestType", "PASSWORD_RESET"}, {"email", "vina@contoh.id"}});
  // Failures for an address with no account still fill that account's throttle up to its cap of 3.
  for (int i = 0; i < 3; ++i) {
    post("signInWithPassword", {{"email", "wati@contoh.id"}, {"password", "salah-salah"}});
  }
  const Reply reply = call("DELETE", "/emulator/v1/projects/nusakerja-local/accounts", "", "");
  EXPECT_EQ(reply.status, 200u);
  // The wipe answers an empty JSON object.
  EXPECT_EQ(reply.body, json::object());
  EXPECT_EQ(rows("auth_accounts"), 0);
  EXPECT_EQ(rows("auth_refresh_tokens"), 0);
  EXPECT_EQ(rows("auth_outbox"), 0);
  signUp("wati@contoh.id");
  // Sign-up and sign-in for the same address now pass, so the wipe also cleared its failure count.
  signIn("wati@contoh.id");
}

}  // namespace
}  // namespace nusakerja::auth
