/*
 * Implements the SQLite wrapper. Database opens one serialized connection in WAL mode and hands
 * out Statements. A Statement binds parameters, steps through rows and reads columns. Transaction
 * brackets writes with BEGIN IMMEDIATE and rolls back unless commit() ran. Every failing SQLite
 * call becomes sqlite::Error with SQLite's own message appended.
 */
#include "sqlite.h"

#include <climits>

namespace nusakerja::sqlite {

namespace {
// db is null only when sqlite3_open_v2 could not allocate a handle, which is why the message falls
// back to out of memory.
[[noreturn]] void fail(sqlite3* db, std::string_view what) {
  throw Error(std::string(what) + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory"));
}
}  // namespace

Database::Database(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                                 nullptr);
  // Takes ownership before checking rc, because SQLite can return a handle even when opening
  // fails, and that handle must still be closed.
  db_.reset(raw);
  if (rc != SQLITE_OK) fail(raw, "cannot open database " + file.string());
  // Waits up to 5 s for locks held by other connections, for example another process writing the
  // same file, before reporting SQLITE_BUSY.
  sqlite3_busy_timeout(raw, 5000);
  // WAL lets readers keep reading while a writer holds the write lock. Foreign keys are off by
  // default in SQLite, so they are switched on for each connection.
  exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
}

void Database::exec(std::string_view sql) {
  char* message = nullptr;
  const std::string text(sql);
  if (sqlite3_exec(db_.get(), text.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
    std::string error = message != nullptr ? message : "unknown error";
    sqlite3_free(message);
    throw Error("sqlite: " + error);
  }
}

Statement Database::prepare(std::string_view sql) { return Statement(db_.get(), sql); }

std::int64_t Database::lastInsertRowId() const { return sqlite3_last_insert_rowid(db_.get()); }

int Database::changes() const { return sqlite3_changes(db_.get()); }

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  sqlite3_stmt* raw = nullptr;
  // sqlite3_prepare_v2 takes the length as int, so longer text is refused here rather than
  // silently truncated by the cast.
  if (sql.size() > INT_MAX) throw Error("sqlite: statement too long");
  const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr);
  stmt_.reset(raw);
  if (rc != SQLITE_OK) fail(db, "cannot prepare statement");
}

void Statement::check(int rc) const {
  if (rc != SQLITE_OK) fail(db_, "cannot bind parameter");
}

Statement& Statement::bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes at bind time, so the caller's string_view may go
  // away before step().
  check(sqlite3_bind_text64(stmt_.get(), index, text.data(), text.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8));
  return *this;
}

Statement& Statement::bind(int index, std::int64_t value) {
  check(sqlite3_bind_int64(stmt_.get(), index, value));
  return *this;
}

Statement& Statement::bind(int index, double value) {
  check(sqlite3_bind_double(stmt_.get(), index, value));
  return *this;
}

Statement& Statement::bindBlob(int index, std::string_view bytes) {
  check(sqlite3_bind_blob64(stmt_.get(), index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
  return *this;
}

Statement& Statement::bindNull(int index) {
  check(sqlite3_bind_null(stmt_.get(), index));
  return *this;
}

bool Statement::step() {
  const int rc = sqlite3_step(stmt_.get());
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // fail is noreturn, so every non-row, non-done code throws and the function needs no final
  // return.
  fail(db_, "statement failed");
}

void Statement::run() {
  while (step()) {
  }
}

// Clearing the bindings as well means a reused statement starts with every parameter NULL, not
// with the previous row's values.
void Statement::reset() {
  sqlite3_reset(stmt_.get());
  sqlite3_clear_bindings(stmt_.get());
}

bool Statement::isNull(int column) const {
  return sqlite3_column_type(stmt_.get(), column) == SQLITE_NULL;
}

std::string Statement::text(int column) const {
  const auto* bytes = sqlite3_column_text(stmt_.get(), column);
  const int size = sqlite3_column_bytes(stmt_.get(), column);
  // sqlite3_column_bytes is read after sqlite3_column_text, so it gives the size of the text form.
  // A NULL column yields an empty string.
  return bytes == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(bytes), size);
}

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_.get(), column); }

double Statement::real(int column) const { return sqlite3_column_double(stmt_.get(), column); }

std::string Statement::blob(int column) const {
  const void* bytes = sqlite3_column_blob(stmt_.get(), column);
  const int size = sqlite3_column_bytes(stmt_.get(), column);
  return bytes == nullptr ? std::string() : std::string(static_cast<const char*>(bytes), size);
}

// IMMEDIATE takes the write lock at once, so contention shows up here (after the busy time-out)
// rather than at the first write inside the transaction.
Transaction::Transaction(Database& db) : db_(db) { db_.exec("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
  if (!done_) {
    try {
      db_.exec("ROLLBACK");
    } catch (...) {  // a destructor must not throw; the connection stays usable
    }
  }
}

// done_ is set only after COMMIT succeeds. If COMMIT throws, the destructor still issues ROLLBACK.
void Transaction::commit() {
  db_.exec("COMMIT");
  done_ = true;
}

}  // namespace nusakerja::sqlite
