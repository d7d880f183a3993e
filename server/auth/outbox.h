// Mails that would have been sent (password reset, e-mail verification) with their one-time
// codes. A code is outstanding until it is used or expires.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "auth_service.h"
#include "sqlite.h"

namespace nusakerja::auth {

inline constexpr std::string_view kPasswordReset = "PASSWORD_RESET";
inline constexpr std::string_view kVerifyEmail = "VERIFY_EMAIL";

/** One code as the outbox keeps it. */
struct OobCode {
  std::string code;
  std::string uid;
  std::string email;
  std::string requestType;
  std::int64_t expiresAtMs = 0;
  bool used = false;
};

class Outbox {
 public:
  /** Creates the table when missing (after the accounts table it refers to). */
  explicit Outbox(sqlite::Database& db);

  void add(const OutboxMail& mail, std::string_view uid, std::int64_t expiresAtMs);
  std::optional<OobCode> find(std::string_view code);
  void markUsed(std::string_view code, std::int64_t nowMs);
  /** Uses up every outstanding code of one kind for an account (after a password reset). */
  void markAllUsed(std::string_view uid, std::string_view requestType, std::int64_t nowMs);

  /** Every mail, oldest first. */
  std::vector<OutboxMail> all();
  /** Mails whose codes are neither used nor expired, oldest first. */
  std::vector<OutboxMail> outstanding(std::int64_t nowMs);

 private:
  sqlite::Database& db_;
};

}  // namespace nusakerja::auth
