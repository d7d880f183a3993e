/*
 * Serves an HTTP JSON API for e-mail and password accounts whose paths and request and reply
 * shapes follow the Identity Toolkit and Secure Token REST endpoints, plus some emulator test
 * endpoints. handle wraps route, which checks the key parameter and the method, parses the body
 * and dispatches on the path to one operation. AuthError becomes an error reply; any other
 * exception becomes a 500. Operations read and write through storage_, whose callbacks receive the
 * AccountStore and the Outbox of mails and codes. Passwords are hashed outside the write
 * callbacks, so each write re-reads the account and refuses if it changed meanwhile.
 */
#include "accounts_api.h"

#include <chrono>
#include <cstdio>

#include "auth_error.h"
#include "crypto_util.h"
#include "request_input.h"

namespace nusakerja::auth {

namespace {

using nlohmann::json;

// route compares request.path against these prefixes, and the accounts operation name is the text
// after kAccountsPrefix.
constexpr std::string_view kAccountsPrefix = "/identitytoolkit.googleapis.com/v1/accounts:";
constexpr std::string_view kTokenPath = "/securetoken.googleapis.com/v1/token";
constexpr std::string_view kEmulatorProjects = "/emulator/v1/projects/";

// An update that sets a password needs a sign-in this recent: with auth_time 1000 and a current
// time of 1301 seconds, 301 > 300 and the change is refused.
constexpr std::int64_t kRecentLoginSeconds = 5 * 60;
// Reset codes last one hour (3,600,000 ms).
constexpr std::int64_t kResetCodeLifetimeMs = std::int64_t{60} * 60 * 1000;
// Verification codes last three days (259,200,000 ms).
constexpr std::int64_t kVerifyCodeLifetimeMs = std::int64_t{3} * 24 * 60 * 60 * 1000;
// requireEmail passes four times this to Fields::string, then itself rejects anything longer than
// this with INVALID_EMAIL.
constexpr std::size_t kMaxEmailBytes = 254;
constexpr std::size_t kMaxDisplayNameBytes = 1024;
constexpr std::size_t kMaxPhotoUrlBytes = 2048;
// Byte counts handed to randomToken for refresh tokens and for out-of-band codes.
constexpr std::size_t kRefreshTokenBytes = 32;
constexpr std::size_t kOobCodeBytes = 24;
// Lookup and update replies show that a password exists, never the hash ("REDACTED").
constexpr std::string_view kPasswordHashPlaceholder = "UkVEQUNURUQ=";

// Like the other error texts here, these start with the error code and then " : " and a
// description.
const std::string kWeakPassword = "WEAK_PASSWORD : Password should be at least 6 characters";
const std::string kTooManyAttempts =
    "TOO_MANY_ATTEMPTS_TRY_LATER : Too many unsuccessful sign-in attempts. Try again later.";
const std::string kMissingApiKey =
    "Method doesn't allow unregistered callers (callers without established identity). Please "
    "use API Key or other form of API consumer identity to call this API.";
// Sent as a decimal string in every expiresIn and expires_in field of the replies.
const std::string kExpiresIn = std::to_string(kIdTokenLifetimeSeconds);

std::string lowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool isValidEmail(std::string_view email) {
  const auto at = email.find('@');
  // at == 0 means an empty local part, and at > 64 a local part longer than 64 bytes; a second @
  // makes find and rfind disagree.
  if (at == std::string_view::npos || at != email.rfind('@') || at == 0 || at > 64) return false;
  const std::string_view local = email.substr(0, at);
  const std::string_view domain = email.substr(at + 1);
  constexpr std::string_view kNotInLocal = "\"(),:;<>[\\]";
  for (const char c : local) {
    const auto byte = static_cast<unsigned char>(c);
    // Spaces, control bytes, DEL and the listed specials are refused in the local part; other
    // printable bytes and any non-ASCII byte pass.
    if (byte <= 0x20 || byte == 0x7F || kNotInLocal.find(c) != std::string_view::npos) {
      return false;
    }
  }
  // The domain may not start or end with a dot, hold an empty label ("..") or lack a dot entirely.
  if (domain.empty() || domain.front() == '.' || domain.back() == '.' ||
      domain.find("..") != std::string_view::npos || domain.find('.') == std::string_view::npos) {
    return false;
  }
  for (const char c : domain) {
    const auto byte = static_cast<unsigned char>(c);
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '-' || c == '.' || byte >= 0x80;
    if (!allowed) return false;
  }
  return true;
}

/** The e-mail field in canonical form, or the error the SDK expects. */
std::string requireEmail(const Fields& fields, const char* missingCode) {
  // missingCode lets each caller choose the error for an absent or empty field: signUp passes
  // MISSING_EMAIL, and signIn and the reset mail path use their own.
  const auto email = fields.string("email", 4 * kMaxEmailBytes);
  if (!email || email->empty()) throw AuthError(missingCode);
  // Length and syntax are checked on the input as sent; lower-casing only happens after both pass.
  if (email->size() > kMaxEmailBytes || !isValidEmail(*email)) throw AuthError("INVALID_EMAIL");
  return lowerAscii(*email);
}

// Only a missing or empty password is refused here. Strength is checked by the callers that set a
// password, so sign-in accepts any non-empty text.
std::string requirePassword(const Fields& fields, std::string_view name) {
  const auto password = fields.string(name, kMaxPasswordBytes);
  if (!password || password->empty()) throw AuthError("MISSING_PASSWORD");
  return *password;
}

// An account always has exactly one provider, password, with the e-mail as its federated and raw
// id. Name and photo appear only when non-empty.
json providerInfo(const Account& account) {
  json info = {{"providerId", "password"},
               {"federatedId", account.email},
               {"email", account.email},
               {"rawId", account.email}};
  if (!account.displayName.empty()) info["displayName"] = account.displayName;
  if (!account.photoUrl.empty()) info["photoUrl"] = account.photoUrl;
  return json::array({info});
}

// validSince, lastLoginAt and createdAt go out as decimal strings, while passwordUpdatedAt stays a
// number; the hash itself is never sent.
json userRecord(const Account& account) {
  json user = {{"localId", account.uid},
               {"email", account.email},
               {"emailVerified", account.emailVerified},
               {"passwordHash", kPasswordHashPlaceholder},
               {"passwordUpdatedAt", account.passwordUpdatedAt},
               {"providerUserInfo", providerInfo(account)},
               {"validSince", std::to_string(account.validSince)},
               {"disabled", account.disabled},
               {"lastLoginAt", std::to_string(account.lastLoginAt)},
               {"createdAt", std::to_string(account.createdAt)}};
  if (!account.displayName.empty()) user["displayName"] = account.displayName;
  if (!account.photoUrl.empty()) user["photoUrl"] = account.photoUrl;
  return user;
}

// Dumps compactly (indent -1) without escaping non-ASCII, and replace makes invalid UTF-8 in
// stored text become U+FFFD instead of throwing during serialisation.
Response jsonResponse(unsigned status, const json& body) {
  return {status, body.dump(-1, ' ', false, json::error_handler_t::replace)};
}

}  // namespace

// The failure limiters get their window converted from seconds to ms. unknownAccountHash_ hashes a
// random value once, here, so signIn has a real hash to verify against when no account matches.
AccountsApi::AccountsApi(const std::filesystem::path& dataDir, Options options)
    : options_(std::move(options)),
      storage_(dataDir / "nusakerja.sqlite"),
      hasher_(options_.passwordHashOpsLimit, options_.passwordHashMemLimit),
      signer_(loadOrCreateSigningKey(dataDir), options_.projectId),
      accountFailures_(options_.maxFailedSignInsPerAccount,
                       options_.failedSignInWindowSeconds * 1000),
      addressFailures_(options_.maxFailedSignInsPerAddress,
                       options_.failedSignInWindowSeconds * 1000),
      unknownAccountHash_(hasher_.hash(randomToken(16))) {}

// options_.clockMs, when set, replaces the system clock for every time reading in this class;
// otherwise the result is milliseconds since the Unix epoch.
std::int64_t AccountsApi::nowMs() const {
  if (options_.clockMs) return options_.clockMs();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// AuthError carries its own status and message. Any other exception is logged to stderr and
// answered with a generic 500 body.
Response AccountsApi::handle(const Request& request) {
  try {
    return jsonResponse(200, route(request));
  } catch (const AuthError& error) {
    return {error.status(), errorBody(error.status(), error.what())};
  } catch (const std::exception& error) {
    // Store and library failures carry no request data, so the cause may be reported.
    std::fprintf(stderr, "accounts: internal error: %s\n", error.what());
    return {500, errorBody(500, "INTERNAL_ERROR")};
  }
}

// Only the presence of a non-empty key parameter is required; sendOobCode copies its value into
// mail links.
json AccountsApi::route(const Request& request) {
  const std::string_view path = request.path;
  const bool accounts = path.starts_with(kAccountsPrefix);
  if (accounts || path == kTokenPath) {
    const auto apiKey = queryParameter(request.query, "key");
    if (!apiKey || apiKey->empty()) throw AuthError(kMissingApiKey, 403);
    if (request.method != "POST") throw AuthError("NOT_FOUND : Use POST for this endpoint", 404);
    // The token endpoint accepts a JSON body or a form-encoded one, chosen by the Content-Type
    // prefix.
    if (!accounts) {
      const bool isJson = request.contentType.starts_with("application/json");
      return refreshToken(isJson ? parseJsonBody(request.body) : parseFormBody(request.body));
    }
    const json body = parseJsonBody(request.body);
    const std::string_view operation = path.substr(kAccountsPrefix.size());
    if (operation == "signUp") return signUp(body);
    if (operation == "signInWithPassword") return signIn(body, request.clientAddress);
    if (operation == "lookup") return lookup(body);
    if (operation == "update") return update(body);
    if (operation == "sendOobCode") return sendOobCode(body, *apiKey);
    if (operation == "resetPassword") return resetPassword(body);
    throw AuthError("OPERATION_NOT_ALLOWED : This operation is not offered by this server");
  }
  // GET / answers with a fixed readiness object.
  if (path == "/" && request.method == "GET") return {{"authEmulator", {{"ready", true}}}};
  // Emulator paths are served only when options_.emulatorEndpoints is set; otherwise they fall
  // through to the 404 below.
  if (path.starts_with(kEmulatorProjects) && options_.emulatorEndpoints) return emulator(request);
  throw AuthError("NOT_FOUND : No such endpoint", 404);
}

// ---- sign-up and sign-in ----

json AccountsApi::signUp(const json& body) {
  // The e-mail and password are validated before any storage call or hashing, so rejected requests
  // cost no hashing time.
  const Fields fields(body);
  const std::string email = requireEmail(fields, "MISSING_EMAIL");
  const std::string password = requirePassword(fields, "password");
  if (isWeakPassword(password)) throw AuthError(kWeakPassword);
  const std::string displayName = fields.string("displayName", kMaxDisplayNameBytes).value_or("");
  // This read gives an early answer. When two sign-ups race, insert's ON CONFLICT inside the write
  // decides.
  if (storage_.read([&](AccountStore& accounts, Outbox&) { return accounts.byEmail(email); })) {
    throw AuthError("EMAIL_EXISTS");
  }

  const std::int64_t now = nowMs();
  // validSince is in seconds while the other times are in ms: a sign-up at 5,000,123 ms gets
  // validSince 5,000.
  Account account{.uid = randomUid(),
                  .email = email,
                  .passwordHash = hasher_.hash(password),
                  .displayName = displayName,
                  .photoUrl = "",
                  .emailVerified = false,
                  .disabled = false,
                  .validSince = now / 1000,
                  .passwordUpdatedAt = now,
                  .createdAt = now,
                  .lastLoginAt = now};
  const std::int64_t authTime = now / 1000;
  // Inserting the account and storing its first refresh token happen in the same write callback; a
  // taken e-mail throws before any token is stored.
  const std::string refreshToken = storage_.write([&](AccountStore& accounts, Outbox&) {
    if (!accounts.insert(account)) throw AuthError("EMAIL_EXISTS");  // taken meanwhile
    return issueRefreshToken(accounts, account.uid, authTime);
  });
  json reply = {{"kind", "identitytoolkit#SignupNewUserResponse"},
                {"localId", account.uid},
                {"email", account.email},
                {"idToken", issueIdToken(account, authTime)},
                {"refreshToken", refreshToken},
                {"expiresIn", kExpiresIn}};
  if (!displayName.empty()) reply["displayName"] = displayName;
  return reply;
}

json AccountsApi::signIn(const json& body, const std::string& clientAddress) {
  const Fields fields(body);
  const std::string email = requireEmail(fields, "INVALID_EMAIL");
  const std::string password = requirePassword(fields, "password");

  // Two limiters: one keyed by the lower-cased e-mail, one by client address. An empty client
  // address skips the second.
  const std::string accountKey = "account:" + email;
  const std::string addressKey = "address:" + clientAddress;
  const bool limitAddress = !clientAddress.empty();
  // Checked before any lookup or hashing, so a blocked caller gets TOO_MANY_ATTEMPTS even with the
  // right password.
  if (!accountFailures_.allows(accountKey, nowMs()) ||
      (limitAddress && !addressFailures_.allows(addressKey, nowMs()))) {
    throw AuthError(kTooManyAttempts);
  }

  const auto found =
      storage_.read([&](AccountStore& accounts, Outbox&) { return accounts.byEmail(email); });
  // An unknown address costs the same hashing time as a wrong password, so the answer's timing
  // does not tell whether the account exists.
  const bool passwordMatches =
      hasher_.verify(password, found ? found->passwordHash : unknownAccountHash_) &&
      found.has_value();
  // An unknown account and a wrong password give the same INVALID_LOGIN_CREDENTIALS, and both
  // count as failures for the e-mail key and, when present, the address key.
  if (!passwordMatches) {
    accountFailures_.recordFailure(accountKey, nowMs());
    if (limitAddress) addressFailures_.recordFailure(addressKey, nowMs());
    throw AuthError("INVALID_LOGIN_CREDENTIALS");
  }
  // Checked only after the password matched, so only someone who knows the password learns the
  // account is disabled. Throwing here clears no failures.
  if (found->disabled) throw AuthError("USER_DISABLED");
  // Only the account counter is cleared on success; the address counter keeps its earlier
  // failures.
  accountFailures_.clear(accountKey);

  // The slow rehash runs before the write callback. An empty string means no renewal is needed.
  const std::string renewedHash =
      hasher_.needsRehash(found->passwordHash) ? hasher_.hash(password) : std::string();
  const std::int64_t now = nowMs();
  const std::int64_t authTime = now / 1000;
  const auto [account, refreshToken] = storage_.write([&](AccountStore& accounts, Outbox&) {
    auto current = accounts.byUid(found->uid);
    // The password was changed (or the account deleted) while this one was being checked.
    if (!current || current->passwordHash != found->passwordHash) {
      throw AuthError("INVALID_LOGIN_CREDENTIALS");
    }
    // Passes the hash read before verifying as the expected one, so the swap changes nothing if
    // the stored hash moved on.
    if (!renewedHash.empty())
      accounts.renewPasswordHash(current->uid, found->passwordHash, renewedHash);
    accounts.recordSignIn(current->uid, now);
    // Keeps the returned copy in step with the row just updated.
    current->lastLoginAt = now;
    return std::pair{*current, issueRefreshToken(accounts, current->uid, authTime)};
  });
  // Unlike signUp, this reply always carries displayName, even when it is empty.
  return {{"kind", "identitytoolkit#VerifyPasswordResponse"},
          {"localId", account.uid},
          {"email", account.email},
          {"displayName", account.displayName},
          {"idToken", issueIdToken(account, authTime)},
          {"registered", true},
          {"refreshToken", refreshToken},
          {"expiresIn", kExpiresIn}};
}

// ---- the signed-in member's account ----

std::variant<AccountsApi::Authenticated, std::string> AccountsApi::checkIdToken(
    std::string_view idToken) {
  // Failures come back as error-code strings rather than exceptions, so verifyIdToken can turn any
  // failure into nullopt while authenticate throws it.
  const auto checked = signer_.verify(idToken, nowMs() / 1000);
  if (const auto* problem = std::get_if<TokenProblem>(&checked)) {
    return std::string(*problem == TokenProblem::Expired ? "TOKEN_EXPIRED" : "INVALID_ID_TOKEN");
  }
  const auto& claims = std::get<IdTokenClaims>(checked);
  auto account =
      storage_.read([&](AccountStore& accounts, Outbox&) { return accounts.byUid(claims.uid); });
  if (!account) return std::string("USER_NOT_FOUND");
  if (account->disabled) return std::string("USER_DISABLED");
  // Issued before the last password change or reset: the session was revoked.
  if (claims.issuedAt < account->validSince) return std::string("TOKEN_EXPIRED");
  // A token issued in the same second as a password change passes: issuedAt 5000 against
  // validSince 5000 is not less.
  return Authenticated{std::move(*account), claims};
}

AccountsApi::Authenticated AccountsApi::authenticate(const json& body) {
  const auto idToken = Fields(body).string("idToken");
  if (!idToken || idToken->empty()) throw AuthError("MISSING_ID_TOKEN");
  auto checked = checkIdToken(*idToken);
  // The error string from checkIdToken becomes the AuthError message as it is.
  if (auto* error = std::get_if<std::string>(&checked)) throw AuthError(*error);
  return std::get<Authenticated>(std::move(checked));
}

// Answers from the stored account, not the token claims, for the e-mail and its verified flag;
// only authTime comes from the claims.
std::optional<VerifiedUser> AccountsApi::verifyIdToken(std::string_view idToken) {
  auto checked = checkIdToken(idToken);
  const auto* member = std::get_if<Authenticated>(&checked);
  if (member == nullptr) return std::nullopt;
  return VerifiedUser{member->account.uid, member->account.email, member->account.emailVerified,
                      member->claims.authTime};
}

json AccountsApi::lookup(const json& body) {
  // The whole reply comes from the account re-read during authentication, not from the token's
  // claims.
  const Authenticated member = authenticate(body);
  return {{"kind", "identitytoolkit#GetAccountInfoResponse"},
          {"users", json::array({userRecord(member.account)})}};
}

json AccountsApi::update(const json& body) {
  const Fields fields(body);
  // Without an idToken, the request is taken as applying an e-mail verification oobCode.
  if (!fields.has("idToken")) {
    const auto code = fields.string("oobCode");
    if (!code || code->empty()) throw AuthError("MISSING_ID_TOKEN");
    return applyVerificationCode(*code);
  }
  const Authenticated member = authenticate(body);
  // Any e-mail key is refused, even one holding the current address.
  if (fields.has("email")) {
    throw AuthError("OPERATION_NOT_ALLOWED : Please verify the new email before changing email.");
  }

  // A present key sets the value; null or "" clears it, as does deleteAttribute.
  std::string displayName = member.account.displayName;
  std::string photoUrl = member.account.photoUrl;
  if (fields.has("displayName")) {
    displayName = fields.string("displayName", kMaxDisplayNameBytes).value_or("");
  }
  if (fields.has("photoUrl")) photoUrl = fields.string("photoUrl", kMaxPhotoUrlBytes).value_or("");
  // deleteAttribute is applied after the set fields, so listing DISPLAY_NAME clears a name given
  // in the same request.
  for (const auto& attribute : fields.stringList("deleteAttribute")) {
    if (attribute == "DISPLAY_NAME") displayName.clear();
    if (attribute == "PHOTO_URL") photoUrl.clear();
  }

  std::optional<std::string> newHash;
  // A present but null or non-text password reads as an empty string and goes through
  // isWeakPassword.
  if (fields.has("password")) {
    const std::string password = fields.string("password", kMaxPasswordBytes).value_or("");
    if (isWeakPassword(password)) throw AuthError(kWeakPassword);
    // This uses the session's auth_time, not the token's issue time, so refreshing tokens does not
    // make a sign-in recent again.
    if (nowMs() / 1000 - member.claims.authTime > kRecentLoginSeconds) {
      throw AuthError("CREDENTIAL_TOO_OLD_LOGIN_AGAIN");
    }
    newHash = hasher_.hash(password);
  }
  // Tokens come back only when the password changed and the client asked for them; profile-only
  // updates never return tokens.
  const bool returnTokens = newHash && fields.boolean("returnSecureToken").value_or(false);

  const std::int64_t now = nowMs();
  const auto [account, refreshToken] = storage_.write([&](AccountStore& accounts, Outbox&) {
    auto current = accounts.byUid(member.account.uid);
    if (!current) throw AuthError("USER_NOT_FOUND");
    // A different validSince means the password changed after this token was checked, so the
    // update is refused rather than written over it.
    if (current->validSince != member.account.validSince) throw AuthError("TOKEN_EXPIRED");
    accounts.updateProfile(current->uid, displayName, photoUrl);
    current->displayName = displayName;
    current->photoUrl = photoUrl;
    std::string refresh;
    if (newHash) {
      // Every other session ends: their ID tokens predate validSince, their refresh tokens go.
      accounts.changePassword(current->uid, *newHash, now / 1000, now);
      current->validSince = now / 1000;
      // Issued after changePassword, so the revocation inside it does not remove this token. It
      // keeps the old auth_time, so the recent-sign-in window is not renewed.
      if (returnTokens) refresh = issueRefreshToken(accounts, current->uid, member.claims.authTime);
    }
    return std::pair{*current, refresh};
  });

  json reply = {{"kind", "identitytoolkit#SetAccountInfoResponse"},
                {"localId", account.uid},
                {"email", account.email},
                {"displayName", account.displayName},
                {"photoUrl", account.photoUrl},
                {"passwordHash", kPasswordHashPlaceholder},
                {"providerUserInfo", providerInfo(account)},
                {"emailVerified", account.emailVerified}};
  // issueIdToken reads the clock again, so the new token's issuedAt is not before the validSince
  // just stored and checkIdToken accepts it.
  if (returnTokens) {
    reply["idToken"] = issueIdToken(account, member.claims.authTime);
    reply["refreshToken"] = refreshToken;
    reply["expiresIn"] = kExpiresIn;
  }
  return reply;
}

// ---- mails and their codes ----

OutboxMail AccountsApi::queueMail(Outbox& outbox, const Account& account,
                                  std::string_view requestType, const std::string& apiKey) {
  // Only kPasswordReset picks the reset link and the one-hour lifetime; any other type gets the
  // verify link and three days.
  const bool reset = requestType == kPasswordReset;
  const std::string code = randomToken(kOobCodeBytes);
  const std::int64_t now = nowMs();
  OutboxMail mail{.email = account.email,
                  .requestType = std::string(requestType),
                  .oobCode = code,
                  .oobLink = options_.publicBaseUrl +
                             "/emulator/action?mode=" + (reset ? "resetPassword" : "verifyEmail") +
                             "&lang=en&oobCode=" + code + "&apiKey=" + percentEncode(apiKey),
                  .createdAtMs = now};
  // The expiry is stored with the code in the outbox; the returned mail does not carry it.
  outbox.add(mail, account.uid, now + (reset ? kResetCodeLifetimeMs : kVerifyCodeLifetimeMs));
  return mail;
}

json AccountsApi::sendOobCode(const json& body, const std::string& apiKey) {
  const Fields fields(body);
  const auto requestType = fields.string("requestType", 64);
  if (!requestType || requestType->empty()) throw AuthError("MISSING_REQ_TYPE");
  const json kind = "identitytoolkit#GetOobConfirmationCodeResponse";

  if (*requestType == kVerifyEmail) {
    // A verification mail needs a signed-in member and is addressed to that account's stored
    // e-mail.
    const Authenticated member = authenticate(body);
    storage_.write([&](AccountStore&, Outbox& outbox) {
      queueMail(outbox, member.account, kVerifyEmail, apiKey);
    });
    return {{"kind", kind}, {"email", member.account.email}};
  }
  if (*requestType == kPasswordReset) {
    const std::string email = requireEmail(fields, "MISSING_EMAIL");
    // Unknown and disabled accounts get the same silent success as known ones.
    storage_.write([&](AccountStore& accounts, Outbox& outbox) {
      const auto account = accounts.byEmail(email);
      if (account && !account->disabled) queueMail(outbox, *account, kPasswordReset, apiKey);
    });
    // The reply echoes the canonical address whether or not a mail was queued.
    return {{"kind", kind}, {"email", email}};
  }
  throw AuthError("INVALID_REQ_TYPE : Unsupported request type");
}

namespace {

/** The outstanding code, or the error for a used, unknown or expired one. */
OobCode requireUsableCode(Outbox& outbox, const std::string& code, std::int64_t nowMs) {
  // Used and unknown codes give the same error. Expiry is checked afterwards, and a code whose
  // expiresAtMs equals nowMs is already expired.
  auto found = outbox.find(code);
  if (!found || found->used) throw AuthError("INVALID_OOB_CODE");
  if (found->expiresAtMs <= nowMs) throw AuthError("EXPIRED_OOB_CODE");
  return std::move(*found);
}

/** The account a code was sent to, while it still has that address. */
Account requireCodeAccount(AccountStore& accounts, const OobCode& code) {
  auto account = accounts.byUid(code.uid);
  // The address must still match, so a code sent to an address the account no longer has is
  // refused.
  if (!account || account->email != code.email) throw AuthError("INVALID_OOB_CODE");
  if (account->disabled) throw AuthError("USER_DISABLED");
  return std::move(*account);
}

}  // namespace

// Finding the code, marking the e-mail verified and marking the code used all run in one write
// callback; a used code fails requireUsableCode on the next attempt.
json AccountsApi::applyVerificationCode(const std::string& code) {
  const std::int64_t now = nowMs();
  const Account account = storage_.write([&](AccountStore& accounts, Outbox& outbox) {
    const OobCode found = requireUsableCode(outbox, code, now);
    // A reset code sent here gets the same error as an unknown one.
    if (found.requestType != kVerifyEmail) throw AuthError("INVALID_OOB_CODE");
    Account verified = requireCodeAccount(accounts, found);
    accounts.markEmailVerified(verified.uid);
    outbox.markUsed(code, now);
    verified.emailVerified = true;
    return verified;
  });
  json reply = {{"kind", "identitytoolkit#SetAccountInfoResponse"},
                {"localId", account.uid},
                {"email", account.email},
                {"emailVerified", true},
                {"providerUserInfo", providerInfo(account)},
                {"passwordHash", kPasswordHashPlaceholder}};
  if (!account.displayName.empty()) reply["displayName"] = account.displayName;
  if (!account.photoUrl.empty()) reply["photoUrl"] = account.photoUrl;
  return reply;
}

// Runs in two phases: a read checks the code, the new password is hashed outside storage, and a
// write checks the code again before changing the password.
json AccountsApi::resetPassword(const json& body) {
  const Fields fields(body);
  const auto code = fields.string("oobCode");
  if (!code || code->empty()) throw AuthError("MISSING_OOB_CODE");
  const json kind = "identitytoolkit#ResetPasswordResponse";

  // Any code type passes this read; the type is checked only when a new password is given.
  const OobCode found = storage_.read([&](AccountStore& accounts, Outbox& outbox) {
    OobCode usable = requireUsableCode(outbox, *code, nowMs());
    requireCodeAccount(accounts, usable);
    return usable;
  });
  if (!fields.has("newPassword")) {
    // Only looking at the code (verifyPasswordResetCode, checkActionCode): it stays usable.
    return {{"kind", kind}, {"email", found.email}, {"requestType", found.requestType}};
  }
  // Any code can be inspected, but only a reset code can set a password.
  if (found.requestType != kPasswordReset) throw AuthError("INVALID_OOB_CODE");
  const std::string password = fields.string("newPassword", kMaxPasswordBytes).value_or("");
  if (isWeakPassword(password)) throw AuthError(kWeakPassword);
  const std::string hash = hasher_.hash(password);

  // One time value drives the second code check, the new validSince and password_updated_at, and
  // marking codes used.
  const std::int64_t now = nowMs();
  storage_.write([&](AccountStore& accounts, Outbox& outbox) {
    const OobCode current = requireUsableCode(outbox, *code, now);  // not used meanwhile
    const Account account = requireCodeAccount(accounts, current);
    accounts.changePassword(account.uid, hash, now / 1000, now);
    outbox.markAllUsed(account.uid, kPasswordReset, now);
  });
  // Whoever reset the password may sign in again at once.
  accountFailures_.clear("account:" + found.email);
  return {{"kind", kind}, {"email", found.email}, {"requestType", kPasswordReset}};
}

// ---- tokens ----

std::string AccountsApi::issueIdToken(const Account& account, std::int64_t authTime) {
  // issuedAt comes from the clock at signing, while authTime is passed in from the session, so
  // refreshed tokens keep the original sign-in time. Expiry is issuedAt plus
  // kIdTokenLifetimeSeconds.
  const std::int64_t issuedAt = nowMs() / 1000;
  return signer_.sign(IdTokenClaims{.uid = account.uid,
                                    .email = account.email,
                                    .emailVerified = account.emailVerified,
                                    .displayName = account.displayName,
                                    .authTime = authTime,
                                    .issuedAt = issuedAt,
                                    .expiresAt = issuedAt + kIdTokenLifetimeSeconds,
                                    .tokenId = ""});
}

// Stores the token through the given AccountStore, so it must run inside a write callback. The
// plain token is returned and is kept nowhere else.
std::string AccountsApi::issueRefreshToken(AccountStore& accounts, const std::string& uid,
                                           std::int64_t authTime) {
  std::string token = randomToken(kRefreshTokenBytes);
  accounts.addRefreshToken(token, RefreshSession{uid, authTime}, nowMs());
  return token;
}

// The presented refresh token is returned unchanged; each call only mints a new ID token for the
// same session.
json AccountsApi::refreshToken(const json& body) {
  const Fields fields(body);
  const auto grantType = fields.string("grant_type", 64);
  if (!grantType || grantType->empty()) throw AuthError("MISSING_GRANT_TYPE");
  if (*grantType != "refresh_token") throw AuthError("INVALID_GRANT_TYPE");
  const auto refreshToken = fields.string("refresh_token");
  if (!refreshToken || refreshToken->empty()) throw AuthError("MISSING_REFRESH_TOKEN");

  const auto [session, account] = storage_.read([&](AccountStore& accounts, Outbox&) {
    const auto session = accounts.findRefreshToken(*refreshToken);
    // Unknown and revoked tokens alike: TOKEN_EXPIRED makes the SDK sign the member out.
    if (!session) throw AuthError("TOKEN_EXPIRED");
    auto account = accounts.byUid(session->uid);
    if (!account) throw AuthError("USER_NOT_FOUND");
    return std::pair{*session, std::move(*account)};
  });
  // Checked after the read. A disabled account keeps its refresh token rows but gets no new ID
  // token.
  if (account.disabled) throw AuthError("USER_DISABLED");
  return {{"access_token", issueIdToken(account, session.authTime)},
          {"expires_in", kExpiresIn},
          {"token_type", "Bearer"},
          {"refresh_token", *refreshToken},
          {"user_id", account.uid},
          {"project_id", options_.projectId}};
}

// ---- emulator test endpoints ----

json AccountsApi::emulator(const Request& request) {
  // The path after the prefix must be <projectId>/<resource>: for project p, GET
  // /emulator/v1/projects/p/oobCodes lists the outstanding codes.
  const std::string_view rest = std::string_view(request.path).substr(kEmulatorProjects.size());
  const auto slash = rest.find('/');
  if (slash == std::string_view::npos || rest.substr(0, slash) != options_.projectId) {
    throw AuthError("NOT_FOUND : No such project", 404);
  }
  const std::string_view resource = rest.substr(slash + 1);
  if (resource == "oobCodes" && request.method == "GET") {
    json codes = json::array();
    for (const auto& mail : storage_.read(
             [&](AccountStore&, Outbox& outbox) { return outbox.outstanding(nowMs()); })) {
      codes.push_back({{"email", mail.email},
                       {"oobCode", mail.oobCode},
                       {"oobLink", mail.oobLink},
                       {"requestType", mail.requestType}});
    }
    return {{"oobCodes", codes}};
  }
  if (resource == "accounts" && request.method == "DELETE") {
    // Deleting every account also empties both limiters, so no failure counts carry over.
    storage_.write([](AccountStore& accounts, Outbox&) { accounts.deleteAll(); });
    accountFailures_.clearAll();
    addressFailures_.clearAll();
    return json::object();
  }
  throw AuthError("NOT_FOUND : No such endpoint", 404);
}

// Returns the mails as Outbox::all gives them, for callers outside the HTTP routes.
std::vector<OutboxMail> AccountsApi::outbox() {
  return storage_.read([](AccountStore&, Outbox& outbox) { return outbox.all(); });
}

}  // namespace nusakerja::auth
