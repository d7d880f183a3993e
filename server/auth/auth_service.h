// Accounts of the community server: the e-mail/password subset of the Firebase Authentication
// REST protocol that the firebase/auth SDK speaks to an auth emulator, plus ID-token checks for
// the rest of the server. Transport (HTTP, CORS) belongs to the caller.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nusakerja::auth {

struct Request {
  std::string method;         // "GET", "POST", "DELETE", "PATCH"
  std::string path;           // without the query, e.g. "/identitytoolkit.googleapis.com/v1/accounts:signUp"
  std::string query;          // raw query string without '?'
  std::string contentType;    // "application/json" or "application/x-www-form-urlencoded"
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
};

class AuthService {
 public:
  /** Opens (creating when needed) the accounts tables in DIR/nusakerja.sqlite on a connection of its
   *  own, and the signing key in DIR (generated on first start, owner-only permissions). */
  AuthService(const std::filesystem::path& dataDir, Options options);
  ~AuthService();
  AuthService(const AuthService&) = delete;
  AuthService& operator=(const AuthService&) = delete;

  /** True for the paths this service answers: "/", "/identitytoolkit.googleapis.com/…",
   *  "/securetoken.googleapis.com/…", "/emulator/…". */
  static bool handles(std::string_view path);

  /** Answers one request. Thread-safe; may be slow (password hashing), so call it off the I/O thread. */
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
