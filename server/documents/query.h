// Structured queries over one collection: equality filters, at most one order (with the document
// name as tie-break) and a limit, with Firestore's matching and ordering rules.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "document.h"
#include "field_path.h"

namespace nusakerja::documents {

struct EqualityFilter {
  FieldPath field;
  Value value;
};

struct Query {
  ResourcePath collection;  // e.g. "chats/u1/messages"
  std::vector<EqualityFilter> filters;
  std::optional<FieldPath> orderField;  // none: document name order
  bool descending = false;              // direction of the order field
  bool nameDescending = false;          // direction of the document-name tie-break
  std::optional<std::int64_t> limit;

  /** The same text for queries that select and order the same documents. */
  std::string canonicalKey() const;
};

/** Reads {"from": …, "where": …, "orderBy": …, "limit": …} under `parent` (a document path, or
 *  empty for the root). Throws ApiError(InvalidArgument) for anything it does not support. */
Query parseStructuredQuery(const nlohmann::json& structuredQuery, const ResourcePath& parent);

/** True when the document passes every filter and has the order field. */
bool matchesQuery(const Query& query, const Document& document);
/** Orders two matching documents as the query delivers them. */
bool deliveredBefore(const Query& query, const Document& a, const Document& b);
/** Filters, orders and limits the documents of the query's collection. */
std::vector<Document> applyQuery(const Query& query, std::vector<Document> documents);

}  // namespace nusakerja::documents
