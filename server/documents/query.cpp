/*
 * Turns a JSON structured query into a Query and runs it over an in-memory list of documents.
 * parseStructuredQuery checks every part of the query. It accepts only one collection, AND-ed
 * equality filters, one ordered field with a document-name tie-break, and a limit, and throws
 * ApiError(InvalidArgument) for anything else. applyQuery removes the documents that matchesQuery
 * rejects, sorts the rest with deliveredBefore and then cuts the list to the limit.
 * deliveredBefore depends on that filtering having happened first. canonicalKey writes a parsed
 * query as text in which the order of the filters makes no difference.
 */
#include "query.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "api_error.h"

namespace nusakerja::documents {

namespace {

// Every parse failure in this file goes through here, so each one carries the InvalidArgument code
// and the "Invalid query: " prefix.
[[noreturn]] void invalid(const std::string& message) {
  throw ApiError(ErrorCode::InvalidArgument, "Invalid query: " + message);
}

FieldPath readFieldReference(const nlohmann::json& reference, const std::string& where) {
  if (!reference.is_object() || !reference.contains("fieldPath") ||
      !reference["fieldPath"].is_string()) {
    invalid(where + " must be {\"fieldPath\": \"…\"}");
  }
  const auto& text = reference["fieldPath"].get_ref<const std::string&>();
  // The reserved name is returned as a one-segment path without going through parseFieldPath;
  // isNamePath recognises exactly this form.
  if (text == "__name__") return {"__name__"};
  return parseFieldPath(text, where);
}

bool isNamePath(const FieldPath& path) { return path.size() == 1 && path[0] == "__name__"; }

void readFilter(const nlohmann::json& filter, std::vector<EqualityFilter>& out, int depth) {
  // depth is 0 at the top and grows by one per composite level, so depths 0 to 8 pass and the
  // recursion stays bounded.
  if (depth > 8) invalid("filters are nested too deeply");
  if (!filter.is_object() || filter.size() != 1)
    invalid("a filter must be {\"fieldFilter\": …} or {\"compositeFilter\": …}");
  const std::string& kind = filter.begin().key();
  const nlohmann::json& body = filter.begin().value();
  if (!body.is_object()) invalid(kind + " must be an object");
  // A composite AND is flattened: every inner field filter, however deeply nested, is appended to
  // the same out list, so a Query holds only a flat conjunction.
  if (kind == "compositeFilter") {
    if (!body.contains("op") || body["op"] != "AND")
      invalid("only the composite operator AND is supported");
    if (!body.contains("filters") || !body["filters"].is_array())
      invalid("compositeFilter.filters must be an array");
    for (const auto& inner : body["filters"]) readFilter(inner, out, depth + 1);
    return;
  }
  if (kind != "fieldFilter") invalid("only field filters with EQUAL are supported, not " + kind);
  if (!body.contains("field")) invalid("fieldFilter.field is missing");
  FieldPath field = readFieldReference(body["field"], "fieldFilter.field");
  if (isNamePath(field)) invalid("filters on __name__ are not supported");
  if (!body.contains("op") || body["op"] != "EQUAL")
    invalid("only the operator EQUAL is supported");
  if (!body.contains("value")) invalid("fieldFilter.value is missing");
  out.push_back({std::move(field), decodeValue(body["value"], "fieldFilter.value")});
}

bool readDescending(const nlohmann::json& order) {
  if (!order.contains("direction")) return false;
  const auto& direction = order["direction"];
  // A missing direction and DIRECTION_UNSPECIFIED both mean ascending.
  if (direction == "ASCENDING" || direction == "DIRECTION_UNSPECIFIED") return false;
  if (direction == "DESCENDING") return true;
  invalid("orderBy.direction must be ASCENDING or DESCENDING");
}

std::int64_t readLimit(const nlohmann::json& limit) {
  // The limit may be a bare integer or wrapped as {"value": n}; a string such as "5" fails the
  // integer check below.
  const nlohmann::json& number =
      limit.is_object() && limit.contains("value") ? limit["value"] : limit;
  // The accepted range is 0 to INT_MAX; a limit of 0 is valid and makes applyQuery return nothing.
  if (!number.is_number_integer() || number.get<std::int64_t>() < 0 ||
      number.get<std::int64_t>() > INT_MAX) {
    invalid("limit must be a whole number from 0 to 2147483647");
  }
  return number.get<std::int64_t>();
}

}  // namespace

std::string Query::canonicalKey() const {
  std::vector<std::string> parts;
  // Each filter becomes "path==encoded value". The encoded JSON keeps the value's type, so a text
  // "true" and a boolean true give different parts.
  for (const auto& filter : filters)
    parts.push_back(formatFieldPath(filter.field) + "==" + encodeValue(filter.value).dump());
  // Sorting makes the key independent of filter order, so aktif and mode filters in either order
  // produce the same text.
  std::sort(parts.begin(), parts.end());
  std::string key = collection.text();
  for (const auto& part : parts) key += "|where " + part;
  if (orderField) key += "|order " + formatFieldPath(*orderField) + (descending ? " desc" : " asc");
  // The name direction is always written, even without an order field, so a plain __name__
  // DESCENDING order gets a different key from the default one.
  key += nameDescending ? "|name desc" : "|name asc";
  if (limit) key += "|limit " + std::to_string(*limit);
  return key;
}

Query parseStructuredQuery(const nlohmann::json& structuredQuery, const ResourcePath& parent) {
  if (!structuredQuery.is_object()) invalid("structuredQuery must be an object");
  for (const auto& [key, member] : structuredQuery.items()) {
    if (key != "from" && key != "where" && key != "orderBy" && key != "limit")
      invalid("structuredQuery." + key + " is not supported");
  }
  // An empty parent means the root. Any other parent must be a document path, so a query placed
  // under a collection path throws before "from" is read.
  if (!parent.empty()) requireDocumentPath(parent);

  Query query;
  const auto from = structuredQuery.find("from");
  if (from == structuredQuery.end() || !from->is_array() || from->size() != 1)
    invalid("from must name exactly one collection");
  const auto& selector = (*from)[0];
  if (!selector.is_object() || !selector.contains("collectionId") ||
      !selector["collectionId"].is_string()) {
    invalid("from[0].collectionId must be a string");
  }
  // Only a missing or false allDescendants is accepted.
  if (selector.contains("allDescendants") && selector["allDescendants"] != false)
    invalid("collection group queries are not supported");
  // child checks the new segment, so an empty id, ".." or "a/b" throws here.
  query.collection = parent.child(selector["collectionId"].get<std::string>());

  if (const auto where = structuredQuery.find("where"); where != structuredQuery.end())
    readFilter(*where, query.filters, 0);

  if (const auto orderBy = structuredQuery.find("orderBy"); orderBy != structuredQuery.end()) {
    if (!orderBy->is_array()) invalid("orderBy must be an array");
    if (orderBy->size() > 2) invalid("at most one order (and __name__ as tie-break) is supported");
    for (std::size_t i = 0; i < orderBy->size(); ++i) {
      const auto& order = (*orderBy)[i];
      if (!order.is_object() || !order.contains("field")) invalid("orderBy[].field is missing");
      FieldPath field = readFieldReference(order["field"], "orderBy.field");
      const bool descending = readDescending(order);
      // Position decides what is valid: __name__ may only come last and a field order only first.
      // That leaves [field], [__name__] and [field, __name__] as the accepted forms.
      if (isNamePath(field)) {
        if (i + 1 != orderBy->size()) invalid("__name__ must be the last order");
        query.nameDescending = descending;
      } else {
        if (i != 0) invalid("at most one order (and __name__ as tie-break) is supported");
        query.orderField = std::move(field);
        query.descending = descending;
        // A following __name__ entry is read in a later iteration and overwrites this. For
        // example, gaji DESCENDING then __name__ ASCENDING leaves descending true and
        // nameDescending false.
        query.nameDescending = descending;  // the implicit tie-break follows the last order
      }
    }
  }

  if (const auto limit = structuredQuery.find("limit"); limit != structuredQuery.end())
    query.limit = readLimit(*limit);
  return query;
}

bool matchesQuery(const Query& query, const Document& document) {
  for (const auto& filter : query.filters) {
    const Value* value = findField(document.fields, filter.field);
    if (value == nullptr || !equalValues(*value, filter.value)) return false;
  }
  // A document without the order field is excluded even when the query has no filters, which lets
  // deliveredBefore dereference findField on both documents.
  return !query.orderField || findField(document.fields, *query.orderField) != nullptr;
}

bool deliveredBefore(const Query& query, const Document& a, const Document& b) {
  if (query.orderField) {
    // Both lookups are assumed non-null, so callers must pass only documents that matchesQuery
    // accepted.
    const auto order = compareValues(*findField(a.fields, *query.orderField),
                                     *findField(b.fields, *query.orderField));
    if (order != 0) return query.descending ? order > 0 : order < 0;
  }
  const auto& x = a.path.segments();
  const auto& y = b.path.segments();
  // Segment vectors compare lexicographically, so within one collection this orders by document
  // id: "lowongan/a" comes before "lowongan/b".
  return query.nameDescending ? y < x : x < y;
}

std::vector<Document> applyQuery(const Query& query, std::vector<Document> documents) {
  // Filtering must happen before the sort, because the comparator dereferences the order field of
  // every document it sees.
  std::erase_if(documents,
                [&](const Document& document) { return !matchesQuery(query, document); });
  std::stable_sort(documents.begin(), documents.end(), [&](const Document& a, const Document& b) {
    return deliveredBefore(query, a, b);
  });
  // A limit larger than the number of results leaves the list unchanged.
  if (query.limit && documents.size() > static_cast<std::size_t>(*query.limit))
    documents.resize(static_cast<std::size_t>(*query.limit));
  return documents;
}

}  // namespace nusakerja::documents
