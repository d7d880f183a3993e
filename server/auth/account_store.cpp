/*
 * Keeps member accounts and their refresh tokens in two SQLite tables, which the constructor
 * creates if they are missing, and maps rows to Account and RefreshSession values. Lookups and
 * updates go by uid or canonical e-mail, each through its own prepared statement. The methods that
 * run two statements, changePassword and addRefreshToken, open no transaction here, so atomicity
 * depends on the caller. Refresh tokens are stored only as a SHA-256 digest, so a lookup hashes
 * the presented text and compares digests. Token rows declare ON DELETE CASCADE to their account,
 * and addRefreshToken prunes an account's oldest sessions beyond a fixed cap.
 */
#include "account_store.h"

#include "crypto_util.h"

namespace nusakerja::auth {

namespace {

// Sessions kept per account; signing in on more devices drops the oldest one.
constexpr std::int64_t kMaxSessionsPerAccount = 100;

// This column order fixes the indices readAccount reads (0 to 10) and the ?1 to ?11 placeholders
// in insert, so all three must change together.
constexpr std::string_view kAccountColumns =
    "uid, email, password_hash, display_name, photo_url, email_verified, disabled, valid_since, "
    "password_updated_at, created_at, last_login_at";

// Booleans are stored as 0/1 integers, and any non-zero value reads back as true.
Account readAccount(const sqlite::Statement& row) {
  Account account;
  account.uid = row.text(0);
  account.email = row.text(1);
  account.passwordHash = row.text(2);
  account.displayName = row.text(3);
  account.photoUrl = row.text(4);
  account.emailVerified = row.integer(5) != 0;
  account.disabled = row.integer(6) != 0;
  account.validSince = row.integer(7);
  account.passwordUpdatedAt = row.integer(8);
  account.createdAt = row.integer(9);
  account.lastLoginAt = row.integer(10);
  return account;
}

}  // namespace

AccountStore::AccountStore(sqlite::Database& db) : db_(db) {
  // The UNIQUE constraint on email is what insert's ON CONFLICT (email) relies on. The (uid,
  // created_at) index serves the per-account pruning and revocation of refresh tokens.
  db_.exec(R"sql(
    CREATE TABLE IF NOT EXISTS auth_accounts (
      uid TEXT PRIMARY KEY,
      email TEXT NOT NULL UNIQUE,
      password_hash TEXT NOT NULL,
      display_name TEXT NOT NULL DEFAULT '',
      photo_url TEXT NOT NULL DEFAULT '',
      email_verified INTEGER NOT NULL DEFAULT 0,
      disabled INTEGER NOT NULL DEFAULT 0,
      valid_since INTEGER NOT NULL,
      password_updated_at INTEGER NOT NULL,
      created_at INTEGER NOT NULL,
      last_login_at INTEGER NOT NULL
    );
    CREATE TABLE IF NOT EXISTS auth_refresh_tokens (
      token_hash BLOB PRIMARY KEY,
      uid TEXT NOT NULL REFERENCES auth_accounts(uid) ON DELETE CASCADE,
      auth_time INTEGER NOT NULL,
      created_at INTEGER NOT NULL
    );
    CREATE INDEX IF NOT EXISTS auth_refresh_tokens_by_uid ON auth_refresh_tokens(uid, created_at);
  )sql");
}

// uid is the primary key, so the first row is the only one.
std::optional<Account> AccountStore::byUid(std::string_view uid) {
  auto query =
      db_.prepare("SELECT " + std::string(kAccountColumns) + " FROM auth_accounts WHERE uid = ?1");
  query.bind(1, uid);
  if (!query.step()) return std::nullopt;
  return readAccount(query);
}

// The comparison is exact text equality, so the caller must pass the same lower-cased form that
// was stored.
std::optional<Account> AccountStore::byEmail(std::string_view canonicalEmail) {
  auto query = db_.prepare("SELECT " + std::string(kAccountColumns) +
                           " FROM auth_accounts WHERE email = ?1");
  query.bind(1, canonicalEmail);
  if (!query.step()) return std::nullopt;
  return readAccount(query);
}

// Returns true only when a row was actually added. A taken e-mail is skipped by DO NOTHING, which
// leaves the change count at 0.
bool AccountStore::insert(const Account& account) {
  auto insert = db_.prepare("INSERT INTO auth_accounts (" + std::string(kAccountColumns) +
                            ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)"
                            " ON CONFLICT (email) DO NOTHING");
  insert.bind(1, account.uid)
      .bind(2, account.email)
      .bind(3, account.passwordHash)
      .bind(4, account.displayName)
      .bind(5, account.photoUrl)
      .bind(6, std::int64_t{account.emailVerified})
      .bind(7, std::int64_t{account.disabled})
      .bind(8, account.validSince)
      .bind(9, account.passwordUpdatedAt)
      .bind(10, account.createdAt)
      .bind(11, account.lastLoginAt);
  insert.run();
  // changes() counts rows touched by the most recent statement on this connection, so it must be
  // read right after run, with no other statement in between.
  return db_.changes() == 1;
}

void AccountStore::updateProfile(std::string_view uid, std::string_view displayName,
                                 std::string_view photoUrl) {
  db_.prepare("UPDATE auth_accounts SET display_name = ?2, photo_url = ?3 WHERE uid = ?1")
      .bind(1, uid)
      .bind(2, displayName)
      .bind(3, photoUrl)
      .run();
}

// Moving validSince makes earlier ID tokens fail, and revoking deletes every stored refresh token
// of the account. These are two separate statements, so a caller needing both or neither must hold
// a transaction.
void AccountStore::changePassword(std::string_view uid, std::string_view passwordHash,
                                  std::int64_t validSince, std::int64_t nowMs) {
  db_.prepare(
         "UPDATE auth_accounts SET password_hash = ?2, valid_since = ?3, password_updated_at = ?4"
         " WHERE uid = ?1")
      .bind(1, uid)
      .bind(2, passwordHash)
      .bind(3, validSince)
      .bind(4, nowMs)
      .run();
  revokeRefreshTokens(uid);
}

void AccountStore::renewPasswordHash(std::string_view uid, std::string_view expectedHash,
                                     std::string_view newHash) {
  // The password_hash = ?2 condition makes this a compare-and-swap: if the hash changed since the
  // caller read it, no row matches and nothing is written.
  db_.prepare("UPDATE auth_accounts SET password_hash = ?3 WHERE uid = ?1 AND password_hash = ?2")
      .bind(1, uid)
      .bind(2, expectedHash)
      .bind(3, newHash)
      .run();
}

void AccountStore::markEmailVerified(std::string_view uid) {
  // An unknown uid matches no row and raises no error, as in the other updates by uid.
  db_.prepare("UPDATE auth_accounts SET email_verified = 1 WHERE uid = ?1").bind(1, uid).run();
}

void AccountStore::setDisabled(std::string_view uid, bool disabled) {
  db_.prepare("UPDATE auth_accounts SET disabled = ?2 WHERE uid = ?1")
      .bind(1, uid)
      .bind(2, std::int64_t{disabled})
      .run();
}

void AccountStore::recordSignIn(std::string_view uid, std::int64_t nowMs) {
  db_.prepare("UPDATE auth_accounts SET last_login_at = ?2 WHERE uid = ?1")
      .bind(1, uid)
      .bind(2, nowMs)
      .run();
}

// Only the accounts are deleted here; their refresh token rows rely on the foreign key's ON DELETE
// CASCADE.
void AccountStore::deleteAll() { db_.exec("DELETE FROM auth_accounts"); }

// The raw token never reaches the table; only its digest is bound, as a blob.
void AccountStore::addRefreshToken(std::string_view refreshToken, const RefreshSession& session,
                                   std::int64_t nowMs) {
  db_.prepare(
         "INSERT INTO auth_refresh_tokens (token_hash, uid, auth_time, created_at)"
         " VALUES (?1, ?2, ?3, ?4)")
      .bindBlob(1, sha256(refreshToken))
      .bind(2, session.uid)
      .bind(3, session.authTime)
      .bind(4, nowMs)
      .run();
  // Keeps the account's newest kMaxSessionsPerAccount tokens by created_at, with rowid ordering
  // tokens made in the same millisecond. With the cap at 100, adding the 101st token deletes the
  // oldest one. The same uid is bound to ?1 both outside and inside the subquery.
  db_.prepare(
         "DELETE FROM auth_refresh_tokens WHERE uid = ?1 AND token_hash NOT IN ("
         " SELECT token_hash FROM auth_refresh_tokens WHERE uid = ?1"
         " ORDER BY created_at DESC, rowid DESC LIMIT ?2)")
      .bind(1, session.uid)
      .bind(2, kMaxSessionsPerAccount)
      .run();
}

// Hashes the presented text the same way addRefreshToken did, so only the exact token string finds
// its row.
std::optional<RefreshSession> AccountStore::findRefreshToken(std::string_view refreshToken) {
  auto query = db_.prepare("SELECT uid, auth_time FROM auth_refresh_tokens WHERE token_hash = ?1");
  query.bindBlob(1, sha256(refreshToken));
  if (!query.step()) return std::nullopt;
  return RefreshSession{query.text(0), query.integer(1)};
}

// Ends all sessions of one account at once; changePassword calls it after updating the hash.
void AccountStore::revokeRefreshTokens(std::string_view uid) {
  db_.prepare("DELETE FROM auth_refresh_tokens WHERE uid = ?1").bind(1, uid).run();
}

}  // namespace nusakerja::auth
