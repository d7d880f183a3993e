// The accounts tables: members with their password hashes, and their refresh tokens (stored as
// SHA-256 digests only). The caller serialises access and wraps multi-statement changes in a
// transaction (see AuthStorage).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sqlite.h"

namespace nusakerja::auth {

struct Account {
  std::string uid;
  std::string email;  // canonical (lower-case)
  std::string passwordHash;
  std::string displayName;
  std::string photoUrl;
  bool emailVerified = false;
  bool disabled = false;
  std::int64_t validSince = 0;         // seconds; ID tokens issued earlier are refused
  std::int64_t passwordUpdatedAt = 0;  // ms
  std::int64_t createdAt = 0;          // ms
  std::int64_t lastLoginAt = 0;        // ms
};

/** A live sign-in session behind a refresh token. */
struct RefreshSession {
  std::string uid;
  std::int64_t authTime = 0;  // seconds, carried into every ID token of the session
};

class AccountStore {
 public:
  /** Creates the tables when missing. */
  explicit AccountStore(sqlite::Database& db);

  std::optional<Account> byUid(std::string_view uid);
  std::optional<Account> byEmail(std::string_view canonicalEmail);

  /** False (and nothing written) when the e-mail address is taken. */
  bool insert(const Account& account);

  void updateProfile(std::string_view uid, std::string_view displayName, std::string_view photoUrl);
  /** Sets a new hash, moves validSince and forgets every refresh token of the account. */
  void changePassword(std::string_view uid, std::string_view passwordHash, std::int64_t validSince,
                      std::int64_t nowMs);
  /** Replaces the hash only (same password, other cost), if it is still the expected one. */
  void renewPasswordHash(std::string_view uid, std::string_view expectedHash,
                         std::string_view newHash);
  void markEmailVerified(std::string_view uid);
  void setDisabled(std::string_view uid, bool disabled);
  void recordSignIn(std::string_view uid, std::int64_t nowMs);
  /** Deletes every account; their tokens and mails go with them. */
  void deleteAll();

  /** Stores a new refresh token (by digest) and keeps only the newest sessions of the account. */
  void addRefreshToken(std::string_view refreshToken, const RefreshSession& session,
                       std::int64_t nowMs);
  std::optional<RefreshSession> findRefreshToken(std::string_view refreshToken);
  void revokeRefreshTokens(std::string_view uid);

 private:
  sqlite::Database& db_;
};

}  // namespace nusakerja::auth
