/*
 * Keeps documents as JSON rows in SQLite keyed by path, and appends one change-log row per touched
 * path, tagged with this store's writer id. commit runs in one immediate transaction. It resolves
 * each write against the document as earlier writes in the same batch left it, checks existence
 * and size, and calls the policy hooks. Then it writes each path's final state once and logs it.
 * changesAfter and lastChange let a reader follow the log and tell its own writes from another
 * writer's; pruneChanges trims it.
 */
#include "document_store.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>

#include "api_error.h"

namespace nusakerja::documents {

namespace {

// collection holds the parent path's text, so listing a collection is an index range scan.
// AUTOINCREMENT keeps seq values from being reused after pruning, so a reader's last seen seq
// stays meaningful.
constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS documents (
  path TEXT NOT NULL UNIQUE,
  collection TEXT NOT NULL,
  fields TEXT NOT NULL,
  create_us INTEGER NOT NULL,
  update_us INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS documents_by_collection ON documents (collection, path);
CREATE TABLE IF NOT EXISTS document_changes (
  seq INTEGER PRIMARY KEY AUTOINCREMENT,
  path TEXT NOT NULL,
  writer TEXT NOT NULL,
  at_us INTEGER NOT NULL
);
)sql";

std::int64_t nowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Without a mask, the write replaces every field. With a mask, it starts from the existing fields,
// and each masked path either takes the write's value or is erased. For example, before {a:1,b:2},
// fields {a:5} and mask [a,b] give {a:5}.
ValueMap applySet(const Write& write, const Document* before) {
  if (!write.mask) return write.fields;
  ValueMap fields = before != nullptr ? before->fields : ValueMap{};
  for (const auto& path : *write.mask) {
    if (const Value* value = findField(write.fields, path)) {
      setField(fields, path, *value);
    } else {
      eraseField(fields, path);
    }
  }
  return fields;
}

// ServerTime stores the commit time and returns it. Any other kind starts from the field's current
// array (empty if the field is missing or not an array) and appends each element that
// compareValues finds absent. For example, [1,2] with elements [2,3] becomes [1,2,3], and the
// result is null.
Value applyTransform(const FieldTransform& transform, ValueMap& fields, Timestamp commitTime) {
  if (transform.kind == FieldTransform::Kind::ServerTime) {
    setField(fields, transform.field, commitTime);
    return commitTime;
  }
  ValueArray array;
  if (const Value* current = findField(fields, transform.field)) {
    if (const auto* existing = current->get<ValueArray>()) array = *existing;
  }
  for (const auto& element : transform.elements) {
    const bool present = std::any_of(array.begin(), array.end(), [&](const Value& item) {
      return compareValues(item, element) == 0;
    });
    if (!present) array.push_back(element);
  }
  setField(fields, transform.field, std::move(array));
  return nullptr;
}

}  // namespace

// The schema uses IF NOT EXISTS, so opening an existing file, from this or another process, runs
// it harmlessly.
DocumentStore::DocumentStore(const std::filesystem::path& databaseFile, std::string writerId)
    : db_(databaseFile), writerId_(std::move(writerId)) {
  db_.exec(kSchema);
}

// Expects the column order path, fields, create_us, update_us, as selected by get and list.
Document DocumentStore::readRow(sqlite::Statement& statement) const {
  Document document;
  document.path = ResourcePath::parse(statement.text(0));
  document.fields = decodeFields(nlohmann::json::parse(statement.text(1)));
  document.createTime = Timestamp::fromMicros(statement.integer(2));
  document.updateTime = Timestamp::fromMicros(statement.integer(3));
  return document;
}

std::optional<Document> DocumentStore::get(const ResourcePath& path) {
  auto statement =
      db_.prepare("SELECT path, fields, create_us, update_us FROM documents WHERE path = ?");
  statement.bind(1, path.text());
  if (!statement.step()) return std::nullopt;
  return readRow(statement);
}

// Matches only documents whose parent is exactly this collection, in path order. Subcollection
// documents have a different collection value.
std::vector<Document> DocumentStore::list(const ResourcePath& collection) {
  auto statement = db_.prepare(
      "SELECT path, fields, create_us, update_us FROM documents WHERE collection = ? ORDER BY "
      "path");
  statement.bind(1, collection.text());
  std::vector<Document> documents;
  while (statement.step()) documents.push_back(readRow(statement));
  return documents;
}

// The whole collection is loaded and the query is applied in memory.
std::vector<Document> DocumentStore::runQuery(const Query& query) {
  return applyQuery(query, list(query.collection));
}

// For example, two commits in the same microsecond t get t and t+1. A clock that steps back still
// yields last+1.
Timestamp DocumentStore::nextCommitTime() {
  // Strictly increasing within this process, so that writes made in quick succession keep
  // their order when sorted by a server timestamp.
  lastCommitMicros_ = std::max(nowMicros(), lastCommitMicros_ + 1);
  return Timestamp::fromMicros(lastCommitMicros_);
}

// Any exception, whether a precondition, size or hook failure, leaves the transaction's destructor
// to roll everything back, so a batch is applied whole or not at all.
CommitResult DocumentStore::commit(const std::vector<Write>& writes, const CommitPolicy& policy) {
  sqlite::Transaction transaction(db_);
  CommitResult result;
  result.commitTime = nextCommitTime();

  // The documents as this commit leaves them, by path; later writes see earlier ones.
  std::map<std::string, std::optional<Document>> pending;
  std::vector<std::string> order;
  for (const auto& write : writes) {
    // beforeRead runs before the document is read for each write, including repeat writes to a
    // path already in pending.
    if (policy.beforeRead) policy.beforeRead(write);
    const std::string key = write.path.text();
    auto slot = pending.find(key);
    if (slot == pending.end()) {
      // Each path is read from the database once. Later writes to it in the batch see pending, so
      // creating and then updating the same path in one batch passes the exists check.
      slot = pending.emplace(key, get(write.path)).first;
      order.push_back(key);
    }
    std::optional<Document>& current = slot->second;
    if (write.exists == true && !current)
      throw ApiError(ErrorCode::NotFound, "No document to update: " + key);
    if (write.exists == false && current)
      throw ApiError(ErrorCode::AlreadyExists, "Document already exists: " + key);

    WriteResult writeResult{result.commitTime, {}};
    std::optional<Document> next;
    // Only Set produces a next document. Any other kind leaves next empty, and the path is deleted
    // when the batch is written.
    if (write.kind == Write::Kind::Set) {
      ValueMap fields = applySet(write, current ? &*current : nullptr);
      for (const auto& transform : write.transforms)
        writeResult.transformResults.push_back(
            applyTransform(transform, fields, result.commitTime));
      if (const std::size_t size = documentSize(write.path, fields); size > kMaxDocumentSize) {
        throw ApiError(ErrorCode::InvalidArgument,
                       "Document " + key + " is too large: " + std::to_string(size) +
                           " bytes, the limit is 1048576 bytes (1 MiB)");
      }
      // createTime survives from the existing document. A new one gets the commit time for both
      // times.
      next = Document{write.path, std::move(fields),
                      current ? current->createTime : result.commitTime, result.commitTime};
    }
    // The hook sees before and after, with null for absent, and can throw to reject the write
    // before it becomes visible to later writes.
    if (policy.beforeApply) {
      policy.beforeApply(WriteOutcome{write, current ? &*current : nullptr, next ? &*next : nullptr,
                                      result.commitTime});
    }
    current = std::move(next);
    result.writeResults.push_back(std::move(writeResult));
  }

  auto upsert = db_.prepare(
      "INSERT INTO documents (path, collection, fields, create_us, update_us) VALUES (?, ?, ?, ?, "
      "?) "
      "ON CONFLICT (path) DO UPDATE SET fields = excluded.fields, create_us = excluded.create_us, "
      "update_us = excluded.update_us");
  auto remove = db_.prepare("DELETE FROM documents WHERE path = ?");
  auto log = db_.prepare("INSERT INTO document_changes (path, writer, at_us) VALUES (?, ?, ?)");
  // Paths are written in order of first appearance, each once with its final state. Three writes
  // to one path give one upsert or delete and one log row.
  for (const auto& key : order) {
    const auto& document = pending.at(key);
    if (document) {
      upsert.bind(1, key)
          .bind(2, document->path.parent().text())
          .bind(3, encodeFields(document->fields).dump())
          .bind(4, document->createTime.micros())
          .bind(5, document->updateTime.micros());
      upsert.run();
      upsert.reset();
    } else {
      remove.bind(1, key);
      remove.run();
      remove.reset();
    }
    log.bind(1, key).bind(2, writerId_).bind(3, result.commitTime.micros());
    log.run();
    log.reset();
    result.changed.push_back(ResourcePath::parse(key));
  }
  // Last point at which a hook can abort. Everything is written but not yet committed.
  if (policy.beforeCommit) policy.beforeCommit();
  transaction.commit();
  return result;
}

std::vector<Change> DocumentStore::changesAfter(std::int64_t seq) {
  auto statement =
      db_.prepare("SELECT seq, path, writer FROM document_changes WHERE seq > ? ORDER BY seq");
  statement.bind(1, seq);
  std::vector<Change> changes;
  while (statement.step()) {
    // The third field is true when the row was logged by a store with this same writer id, which
    // lets a reader skip its own commits.
    changes.push_back({statement.integer(0), statement.text(1), statement.text(2) == writerId_});
  }
  return changes;
}

// Returns 0 on an empty log, so changesAfter(0) then returns every row.
std::int64_t DocumentStore::lastChange() {
  auto statement = db_.prepare("SELECT COALESCE(MAX(seq), 0) FROM document_changes");
  statement.step();
  return statement.integer(0);
}

void DocumentStore::pruneChanges(std::int64_t seq, std::int64_t minAgeSeconds) {
  auto statement = db_.prepare("DELETE FROM document_changes WHERE seq <= ? AND at_us < ?");
  // A row goes only when it is both at or below seq and older than minAgeSeconds. For example, seq
  // 10 with 60 s keeps row 9 if it was logged 30 s ago.
  statement.bind(1, seq).bind(2, nowMicros() - minAgeSeconds * 1'000'000);
  statement.run();
}

}  // namespace nusakerja::documents
