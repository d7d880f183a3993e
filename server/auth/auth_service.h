// Accounts of the community server: the e-mail/password subset of the Firebase Authentication
// REST protocol that the firebase/auth SDK speaks to an auth emulator, plus ID-token checks for
// the rest of the server. Transport (HTTP, CORS) belongs to the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nusakerja::auth {

struct Request {
  std::string method;  // "GET", "POST", "DELETE", "PATCH"
  std::string path;  // without the query, e.g. "/identitytoolkit.googleapis.com/v1/accounts:signUp"
  std::string query;        // raw query string without '?'
  std::string contentType;  // "application/json" or "application/x-www-form-urlencoded"
  std::string body;
  std::string clientAddress;  // peer IP address, for throttling
};

struct Response {
  unsigned status = 200;
  std::string body;  // JSON text
};

/** What a verified ID token tells about its member. */
struct VerifiedUser {
  std::string uid;
  std::string email;
  bool emailVerified = false;
  std::int64_t authTime = 0;  // seconds since the Unix epoch
};

/** A mail that would have been sent: reset and verification links live here. */
struct OutboxMail {
  std::string email;
  std::string requestType;  // "PASSWORD_RESET" or "VERIFY_EMAIL"
  std::string oobCode;
  std::string oobLink;
  std::int64_t createdAtMs = 0;
};

struct Options {
  std::string projectId = "nusakerja-local";
  // Base of the links put in mails, e.g. "http://127.0.0.1:8790".
  std::string publicBaseUrl = "http://127.0.0.1:8790";

  // Argon2id cost of new password hashes (libsodium crypto_pwhash): 2 passes over 19 MiB.
  // Stored hashes carry their own cost; a hash made with other limits is renewed at the next
  // successful sign-in.
  std::uint64_t passwordHashOpsLimit = 2;
  std::size_t passwordHashMemLimit = std::size_t{19} << 20;

  // Failed sign-ins tolerated within the window, per account (canonical e-mail, known or not)
  // and per client address; beyond that sign-in answers TOO_MANY_ATTEMPTS_TRY_LATER until the
  // oldest failure leaves the window. A successful sign-in clears the account's count.
  int maxFailedSignInsPerAccount = 10;
  int maxFailedSignInsPerAddress = 100;
  std::int64_t failedSignInWindowSeconds = 15 * 60;

  // The emulator's test endpoints (GET …/oobCodes lists every outstanding reset and verification
  // code, DELETE …/accounts deletes every account). Off unless a test deployment turns them on:
  // whoever can reach them can take over or wipe any account.
  bool emulatorEndpoints = false;

  // Milliseconds since the Unix epoch; empty means the system clock. Tests move time with it.
  std::function<std::int64_t()> clockMs;
};

class AuthService {
 public:
  /** Opens (creating when needed) the accounts tables in DIR/nusakerja.sqlite on a connection of
   * its own, and the signing key in DIR (generated on first start, owner-only permissions). */
  AuthService(const std::filesystem::path& dataDir, Options options);
  ~AuthService();
  AuthService(const AuthService&) = delete;
  AuthService& operator=(const AuthService&) = delete;

  /** True for the paths this service answers: "/", "/identitytoolkit.googleapis.com/…",
   *  "/securetoken.googleapis.com/…", "/emulator/…". */
  static bool handles(std::string_view path);

  /** Answers one request. Thread-safe; may be slow (password hashing), so call it off the I/O
   * thread. */
  Response handle(const Request& request);

  /** Checks signature, audience, expiry, issue time against the account's validSince, and that the
   *  account exists and is enabled. Thread-safe. */
  std::optional<VerifiedUser> verifyIdToken(std::string_view idToken) const;

  /** Every mail in the outbox, oldest first. */
  std::vector<OutboxMail> outbox() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace nusakerja::auth
