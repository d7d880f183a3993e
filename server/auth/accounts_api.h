// The request handling behind AuthService: routes the Firebase Authentication REST subset, the
// token endpoint and the emulator endpoints to the accounts store, the token signer and the
// sign-in throttles.
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "account_store.h"
#include "auth_service.h"
#include "auth_storage.h"
#include "passwords.h"
#include "throttle.h"
#include "tokens.h"

namespace nusakerja::auth {

class AccountsApi {
 public:
  AccountsApi(const std::filesystem::path& dataDir, Options options);

  Response handle(const Request& request);
  std::optional<VerifiedUser> verifyIdToken(std::string_view idToken);
  std::vector<OutboxMail> outbox();

 private:
  struct Authenticated {
    Account account;
    IdTokenClaims claims;
  };

  nlohmann::json route(const Request& request);
  nlohmann::json signUp(const nlohmann::json& body);
  nlohmann::json signIn(const nlohmann::json& body, const std::string& clientAddress);
  nlohmann::json lookup(const nlohmann::json& body);
  nlohmann::json update(const nlohmann::json& body);
  nlohmann::json applyVerificationCode(const std::string& code);
  nlohmann::json sendOobCode(const nlohmann::json& body, const std::string& apiKey);
  nlohmann::json resetPassword(const nlohmann::json& body);
  nlohmann::json refreshToken(const nlohmann::json& body);
  nlohmann::json emulator(const Request& request);

  std::int64_t nowMs() const;
  /** The account behind an ID token, or the error code to answer. */
  std::variant<Authenticated, std::string> checkIdToken(std::string_view idToken);
  Authenticated authenticate(const nlohmann::json& body);
  std::string issueIdToken(const Account& account, std::int64_t authTime);
  /** Creates and stores a refresh token; call inside a write. */
  std::string issueRefreshToken(AccountStore& accounts, const std::string& uid,
                                std::int64_t authTime);
  OutboxMail queueMail(Outbox& outbox, const Account& account, std::string_view requestType,
                       const std::string& apiKey);

  Options options_;
  AuthStorage storage_;
  PasswordHasher hasher_;
  TokenSigner signer_;
  FailureThrottle accountFailures_;
  FailureThrottle addressFailures_;
  // Checked against for unknown addresses, so that they cost the same time as a wrong password.
  const std::string unknownAccountHash_;
};

}  // namespace nusakerja::auth
