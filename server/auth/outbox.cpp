/*
 * Keeps one row per mailed one-time code in the auth_outbox table, on a database the caller owns
 * and which must outlive the Outbox. The constructor creates the table and its index. add inserts
 * a code and find looks one up. markUsed and markAllUsed stamp used_at so that a code counts only
 * once. all and outstanding read the same five columns through readMails; outstanding leaves out
 * used and expired rows.
 */
#include "outbox.h"

namespace nusakerja::auth {

namespace {

// Reads columns by position, so the order must match kMailColumns.
std::vector<OutboxMail> readMails(sqlite::Statement& query) {
  std::vector<OutboxMail> mails;
  while (query.step()) {
    mails.push_back(OutboxMail{.email = query.text(0),
                               .requestType = query.text(1),
                               .oobCode = query.text(2),
                               .oobLink = query.text(3),
                               .createdAtMs = query.integer(4)});
  }
  return mails;
}

// The trailing space lets a WHERE or ORDER BY clause be appended directly.
constexpr std::string_view kMailColumns =
    "SELECT email, request_type, oob_code, oob_link, created_at FROM auth_outbox ";

}  // namespace

Outbox::Outbox(sqlite::Database& db) : db_(db) {
  // The uid column references auth_accounts, so that table has to exist first; the foreign key is
  // declared to remove an account's codes along with it.
  db_.exec(R"sql(
    CREATE TABLE IF NOT EXISTS auth_outbox (
      id INTEGER PRIMARY KEY,
      oob_code TEXT NOT NULL UNIQUE,
      uid TEXT NOT NULL REFERENCES auth_accounts(uid) ON DELETE CASCADE,
      email TEXT NOT NULL,
      request_type TEXT NOT NULL,
      oob_link TEXT NOT NULL,
      created_at INTEGER NOT NULL,
      expires_at INTEGER NOT NULL,
      used_at INTEGER
    );
    CREATE INDEX IF NOT EXISTS auth_outbox_by_uid ON auth_outbox(uid, request_type);
  )sql");
}

void Outbox::add(const OutboxMail& mail, std::string_view uid, std::int64_t expiresAtMs) {
  db_.prepare(
         "INSERT INTO auth_outbox (oob_code, uid, email, request_type, oob_link, created_at,"
         " expires_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
      .bind(1, mail.oobCode)
      .bind(2, uid)
      .bind(3, mail.email)
      .bind(4, mail.requestType)
      .bind(5, mail.oobLink)
      .bind(6, mail.createdAtMs)
      .bind(7, expiresAtMs)
      .run();
}

// Used and expired codes are returned too; the caller has to check expiresAtMs and used itself.
std::optional<OobCode> Outbox::find(std::string_view code) {
  auto query = db_.prepare(
      "SELECT oob_code, uid, email, request_type, expires_at, used_at IS NOT NULL"
      " FROM auth_outbox WHERE oob_code = ?1");
  query.bind(1, code);
  if (!query.step()) return std::nullopt;
  return OobCode{.code = query.text(0),
                 .uid = query.text(1),
                 .email = query.text(2),
                 .requestType = query.text(3),
                 .expiresAtMs = query.integer(4),
                 .used = query.integer(5) != 0};
}

void Outbox::markUsed(std::string_view code, std::int64_t nowMs) {
  // The used_at IS NULL guard keeps the first use time, so repeating the call changes nothing.
  db_.prepare("UPDATE auth_outbox SET used_at = ?2 WHERE oob_code = ?1 AND used_at IS NULL")
      .bind(1, code)
      .bind(2, nowMs)
      .run();
}

void Outbox::markAllUsed(std::string_view uid, std::string_view requestType, std::int64_t nowMs) {
  db_.prepare(
         "UPDATE auth_outbox SET used_at = ?3"
         " WHERE uid = ?1 AND request_type = ?2 AND used_at IS NULL")
      .bind(1, uid)
      .bind(2, requestType)
      .bind(3, nowMs)
      .run();
}

std::vector<OutboxMail> Outbox::all() {
  auto query = db_.prepare(std::string(kMailColumns) + "ORDER BY id");
  return readMails(query);
}

std::vector<OutboxMail> Outbox::outstanding(std::int64_t nowMs) {
  // A code whose expires_at equals nowMs is already left out.
  auto query = db_.prepare(std::string(kMailColumns) +
                           "WHERE used_at IS NULL AND expires_at > ?1 ORDER BY id");
  query.bind(1, nowMs);
  return readMails(query);
}

}  // namespace nusakerja::auth
