// The document database: documents in SQLite (one row each, fields as REST-encoded JSON),
// atomic commits with preconditions and transforms, and a change log through which other
// processes' writes (the admin command line, imports) reach the running server.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document.h"
#include "field_path.h"
#include "query.h"
#include "sqlite.h"

namespace nusakerja::documents {

struct FieldTransform {
  enum class Kind { ServerTime, AppendMissing };
  FieldPath field;
  Kind kind = Kind::ServerTime;
  ValueArray elements;  // AppendMissing only
};

struct Write {
  enum class Kind { Set, Delete };
  Kind kind = Kind::Set;
  ResourcePath path;
  ValueMap fields;
  std::optional<std::vector<FieldPath>> mask;  // merge: only these fields change
  std::vector<FieldTransform> transforms;
  std::optional<bool> exists;  // precondition
};

/** What a policy sees of one write once its result is known. */
struct WriteOutcome {
  const Write& write;
  const Document* before;  // null when the document did not exist
  const Document* after;   // null when the write deletes it
  Timestamp commitTime;
};

/** Hooks that may refuse a write by throwing ApiError; the commit then writes nothing. */
struct CommitPolicy {
  std::function<void(const Write&)> beforeRead;          // before the precondition is checked
  std::function<void(const WriteOutcome&)> beforeApply;  // with the resulting document
  std::function<void()> beforeCommit;  // inside the transaction, once the documents are stored
};

struct WriteResult {
  Timestamp updateTime;
  std::vector<Value> transformResults;
};

struct CommitResult {
  Timestamp commitTime;
  std::vector<WriteResult> writeResults;
  std::vector<ResourcePath> changed;  // each written document once
};

struct Change {
  std::int64_t seq = 0;
  std::string path;
  bool ownWrite = false;  // written through this store object
};

class DocumentStore {
 public:
  /** Opens (creating the tables when needed) the database file. `writerId` marks this store's
   *  entries in the change log. */
  DocumentStore(const std::filesystem::path& databaseFile, std::string writerId);

  std::optional<Document> get(const ResourcePath& path);
  /** Every document of one collection, in document-id order. */
  std::vector<Document> list(const ResourcePath& collection);
  std::vector<Document> runQuery(const Query& query);
  /** Applies the writes in order, all or nothing. Throws ApiError: NOT_FOUND / ALREADY_EXISTS for
   *  a failed precondition, INVALID_ARGUMENT for a document over 1 MiB, or what the policy throws.
   */
  CommitResult commit(const std::vector<Write>& writes, const CommitPolicy& policy = {});

  /** Change-log entries after `seq`, oldest first. */
  std::vector<Change> changesAfter(std::int64_t seq);
  std::int64_t lastChange();
  /** Drops change-log entries up to `seq` that are older than `minAgeSeconds`. */
  void pruneChanges(std::int64_t seq, std::int64_t minAgeSeconds);

  sqlite::Database& database() { return db_; }

 private:
  Timestamp nextCommitTime();
  Document readRow(sqlite::Statement& statement) const;

  sqlite::Database db_;
  std::string writerId_;
  std::int64_t lastCommitMicros_ = 0;
};

}  // namespace nusakerja::documents
