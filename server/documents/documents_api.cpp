/*
 * Turns raw HTTP calls into DocumentStore operations in Firestore REST v1 JSON shapes. handle
 * splits the path into a resource path and an optional :runQuery or :commit verb, dispatches on
 * method and verb, and routes every exception through errorResponse into a JSON error answer.
 * Reads pass the rules checks before touching the store. commit parses every write first, then
 * gives the store a CommitPolicy whose hooks call the rules per write, so one refusal cancels the
 * whole transaction. parseTarget, authorizeTarget and readTarget reuse the same parsing, rules and
 * document JSON for live listeners.
 */
#include "documents_api.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "api_error.h"
#include "rules.h"
#include "sqlite.h"
#include "url.h"

namespace nusakerja::documents {

namespace {

// parseCallPath drops this many leading characters without comparing them, so request paths are
// expected to start with it, as handles() checks.
constexpr std::string_view kApiPrefix = "/v1/";
constexpr std::size_t kMaxWritesPerCommit = 500;

// Being noreturn lets it end value-returning functions, as at the end of parseTransform, without a
// dummy return.
[[noreturn]] void invalid(const std::string& message) {
  throw ApiError(ErrorCode::InvalidArgument, message);
}

Timestamp now() {
  return Timestamp::fromMicros(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::system_clock::now().time_since_epoch())
                                   .count());
}

// Parsing without exceptions returns a discarded value on bad syntax, including an empty body, and
// that becomes INVALID_ARGUMENT. Valid non-objects such as "[]" fail the second check.
nlohmann::json parseBody(std::string_view body) {
  nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded()) invalid("Invalid JSON in the request body");
  if (!json.is_object()) invalid("The request body must be a JSON object");
  return json;
}

// Rejects keys outside the allowed list and names them with the caller's prefix. For example,
// {"writes":[],"transaction":"abc"} fails with "commit.transaction is not supported".
void allowOnly(const nlohmann::json& object, std::initializer_list<std::string_view> keys,
               std::string_view where) {
  for (const auto& [key, value] : object.items()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
      invalid(std::string(where) + "." + key + " is not supported");
  }
}

// Compact output without ASCII escaping. The replace handler writes invalid UTF-8 in strings as
// U+FFFD instead of throwing during serialization.
std::string dump(const nlohmann::json& json) {
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The call named by a request path: its resource path and the method suffix (":runQuery", …).
struct Call {
  ResourcePath path;
  std::string verb;
};

// The verb is taken only from after the last colon, and only when it is runQuery or commit; any
// other suffix stays part of the path. Segments are split on literal slashes before
// percent-decoding, so an escaped %2F stays inside its segment. A trailing or doubled slash yields
// an empty segment. Example: "/v1/projects/p/databases/(default)/documents:commit" gives verb
// "commit" and an empty resource path.
Call parseCallPath(std::string_view projectId, std::string_view rawPath) {
  std::string_view rest = rawPath.substr(kApiPrefix.size());
  Call call;
  if (const auto colon = rest.rfind(':'); colon != std::string_view::npos) {
    const std::string_view verb = rest.substr(colon + 1);
    if (verb == "runQuery" || verb == "commit") {
      call.verb = verb;
      rest = rest.substr(0, colon);
    }
  }
  std::vector<std::string> segments;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = rest.find('/', start);
    // When no slash remains, slash - start wraps to a huge count, and substr then takes the rest
    // of the string as the last segment.
    auto decoded = percentDecode(rest.substr(start, slash - start));
    if (!decoded) invalid("Invalid path: a percent escape is malformed");
    segments.push_back(std::move(*decoded));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  // Segment 1 is the project id, checked on its own below so its error can name both projects.
  // Comparing after decoding lets "%28default%29" match "(default)".
  static constexpr std::string_view kRoot[] = {"projects", "", "databases", "(default)",
                                               "documents"};
  for (std::size_t i = 0; i < 5; ++i) {
    if (i == 1) continue;
    // The size test keeps short paths such as "/v1/projects/nusakerja-local" from indexing past
    // the end; they get NOT_FOUND instead.
    if (segments.size() <= i || segments[i] != kRoot[i]) {
      throw ApiError(
          ErrorCode::NotFound,
          "Unknown call: expected /v1/projects/{project}/databases/(default)/documents/…");
    }
  }
  if (segments[1] != projectId) {
    throw ApiError(ErrorCode::NotFound, "Project \"" + segments[1] +
                                            "\" is not served here; this server's project is \"" +
                                            std::string(projectId) + "\"");
  }
  // Everything after "documents" becomes the resource path, which is empty for the root itself.
  call.path = ResourcePath::fromSegments({segments.begin() + 5, segments.end()});
  return call;
}

// The object must hold exactly two keys, fieldPath and one transform. Any non-string
// setToServerValue also fails the "REQUEST_TIME" comparison.
FieldTransform parseTransform(const nlohmann::json& json, const std::string& where) {
  if (!json.is_object() || !json.contains("fieldPath") || !json["fieldPath"].is_string())
    invalid(where + ".fieldPath must be a string");
  FieldTransform transform;
  transform.field = parseFieldPath(json["fieldPath"].get<std::string>(), where + ".fieldPath");
  if (json.size() != 2) invalid(where + " must hold fieldPath and exactly one transform");
  if (json.contains("setToServerValue")) {
    if (json["setToServerValue"] != "REQUEST_TIME")
      invalid(where + ".setToServerValue must be \"REQUEST_TIME\"");
    transform.kind = FieldTransform::Kind::ServerTime;
    return transform;
  }
  if (json.contains("appendMissingElements")) {
    // The payload is wrapped as the body of an arrayValue, so it is decoded and checked exactly
    // like an array field value.
    const nlohmann::json array = {{"arrayValue", json["appendMissingElements"]}};
    transform.kind = FieldTransform::Kind::AppendMissing;
    transform.elements = *decodeValue(array, where + ".appendMissingElements").get<ValueArray>();
    return transform;
  }
  invalid(where + ": only setToServerValue and appendMissingElements are supported");
}

// The current wall-clock time at the moment of formatting, not the store's commit time.
std::string snapshotReadTime() { return formatTimestamp(now()); }

}  // namespace

DocumentsApi::DocumentsApi(DocumentStore& store, std::string projectId)
    : store_(store), projectId_(std::move(projectId)) {}

bool DocumentsApi::handles(std::string_view path) { return path.starts_with("/v1/projects/"); }

// GET without a verb reads one document. POST :runQuery on any path uses that path as the query
// parent. POST :commit is accepted only at the database root, so ".../lowongan/v1:commit" is
// NOT_FOUND. Other methods and combinations are NOT_FOUND too, and the echoed path is cut to 300
// characters to bound the message.
ApiResponse DocumentsApi::handle(std::string_view method, std::string_view path,
                                 std::string_view body, const std::optional<Identity>& identity) {
  try {
    const Call call = parseCallPath(projectId_, path);
    if (method == "GET" && call.verb.empty()) return get(call.path, identity);
    if (method == "POST" && call.verb == "runQuery") {
      return runQuery(call.path, parseBody(body), identity);
    }
    if (method == "POST" && call.verb == "commit" && call.path.empty()) {
      return commit(parseBody(body), identity);
    }
    throw ApiError(ErrorCode::NotFound,
                   "Unknown call: " + std::string(method) + " " + std::string(path.substr(0, 300)));
  } catch (...) {
    return errorResponse(std::current_exception());
  }
}

// The document-path check comes first, so a collection path gets 400 before any rule runs. The
// rule check comes before the read, so a refused caller gets the same answer whether or not the
// document exists.
ApiResponse DocumentsApi::get(const ResourcePath& path, const std::optional<Identity>& identity) {
  requireDocumentPath(path);
  rules::authorizeGet(identity, path);
  auto document = store_.get(path);
  if (!document) {
    throw ApiError(ErrorCode::NotFound, "Document not found: " + resourceName(projectId_, path));
  }
  return {200, documentJson(*document), {}};
}

// Every row carries the same readTime, taken after the query ran. An empty result is still a
// one-element array holding only readTime, as the REST shape has it.
ApiResponse DocumentsApi::runQuery(const ResourcePath& parent, const nlohmann::json& request,
                                   const std::optional<Identity>& identity) {
  allowOnly(request, {"structuredQuery"}, "runQuery");
  if (!request.contains("structuredQuery")) invalid("runQuery needs a structuredQuery");
  const Query query = parseStructuredQuery(request["structuredQuery"], parent);
  rules::authorizeQuery(identity, query);
  const auto documents = store_.runQuery(query);
  const std::string readTime = "\"readTime\":\"" + snapshotReadTime() + "\"";
  if (documents.empty()) return {200, "[{" + readTime + "}]", {}};
  std::string body = "[";
  for (const auto& document : documents) {
    if (body.size() > 1) body += ',';
    body += "{\"document\":" + documentJson(document) + "," + readTime + "}";
  }
  body += "]";
  return {200, std::move(body), {}};
}

// Exactly one of update and delete must be present. A missing "fields" leaves the map empty.
// update.createTime and update.updateTime are allowed but never read here. Both branches pass
// through requireDocumentPath, which rejects collection names.
Write DocumentsApi::parseWrite(const nlohmann::json& json, std::size_t index) const {
  const std::string where = "writes[" + std::to_string(index) + "]";
  if (!json.is_object()) invalid(where + " must be an object");
  allowOnly(json, {"update", "delete", "updateMask", "updateTransforms", "currentDocument"}, where);
  Write write;
  if (json.contains("update") == json.contains("delete"))
    invalid(where + " must hold exactly one of update and delete");
  if (json.contains("delete")) {
    if (!json["delete"].is_string()) invalid(where + ".delete must be a document name");
    if (json.contains("updateMask") || json.contains("updateTransforms"))
      invalid(where + ": a delete takes no updateMask or updateTransforms");
    write.kind = Write::Kind::Delete;
    write.path = parseResourceName(projectId_, json["delete"].get<std::string>());
  } else {
    const auto& update = json["update"];
    if (!update.is_object() || !update.contains("name") || !update["name"].is_string())
      invalid(where + ".update.name must be a document name");
    allowOnly(update, {"name", "fields", "createTime", "updateTime"}, where + ".update");
    write.path = parseResourceName(projectId_, update["name"].get<std::string>());
    if (update.contains("fields")) write.fields = decodeFields(update["fields"], where + ".fields");
  }
  requireDocumentPath(write.path);

  // A present mask makes this a merge and an absent one a full replace. An updateMask without
  // fieldPaths gives an empty mask, the form the store tests use for transform-only writes.
  if (json.contains("updateMask")) {
    const auto& mask = json["updateMask"];
    if (!mask.is_object()) invalid(where + ".updateMask must be an object");
    allowOnly(mask, {"fieldPaths"}, where + ".updateMask");
    std::vector<FieldPath> paths;
    if (mask.contains("fieldPaths")) {
      if (!mask["fieldPaths"].is_array())
        invalid(where + ".updateMask.fieldPaths must be an array");
      for (const auto& path : mask["fieldPaths"]) {
        if (!path.is_string()) invalid(where + ".updateMask.fieldPaths must hold strings");
        paths.push_back(parseFieldPath(path.get<std::string>(), where + ".updateMask"));
      }
    }
    write.mask = std::move(paths);
  }
  if (json.contains("updateTransforms")) {
    const auto& transforms = json["updateTransforms"];
    if (!transforms.is_array()) invalid(where + ".updateTransforms must be an array");
    for (std::size_t i = 0; i < transforms.size(); ++i) {
      write.transforms.push_back(
          parseTransform(transforms[i], where + ".updateTransforms[" + std::to_string(i) + "]"));
    }
  }
  // Only {"exists": bool} is accepted; an updateTime precondition is rejected.
  if (json.contains("currentDocument")) {
    const auto& precondition = json["currentDocument"];
    if (!precondition.is_object() || precondition.size() != 1 || !precondition.contains("exists") ||
        !precondition["exists"].is_boolean()) {
      invalid(where + ".currentDocument must be {\"exists\": true} or {\"exists\": false}");
    }
    write.exists = precondition["exists"].get<bool>();
  }
  return write;
}

// The count is checked before any write is parsed, and every write is parsed before the store is
// called, so a bad writes[i] fails the call with nothing written.
ApiResponse DocumentsApi::commit(const nlohmann::json& request,
                                 const std::optional<Identity>& identity) {
  allowOnly(request, {"writes"}, "commit");
  if (!request.contains("writes") || !request["writes"].is_array())
    invalid("commit needs a writes array");
  const auto& writesJson = request["writes"];
  if (writesJson.size() > kMaxWritesPerCommit) invalid("A commit holds at most 500 writes");
  std::vector<Write> writes;
  for (std::size_t i = 0; i < writesJson.size(); ++i)
    writes.push_back(parseWrite(writesJson[i], i));

  CommitPolicy policy;
  // The lambdas hold identity by reference. This holds up because the store calls them only inside
  // store_.commit below, before this function returns. beforeRead sees only the write, while
  // beforeApply also sees the before and after documents.
  policy.beforeRead = [&](const Write& write) { rules::authorizeWritePath(identity, write); };
  policy.beforeApply = [&](const WriteOutcome& outcome) {
    rules::authorizeWrite(identity, outcome);
  };
  CommitResult result = store_.commit(writes, policy);

  // writeResults follow the order of the writes. transformResults appears only for writes that had
  // transforms. The store's changed paths are passed on in the response for the caller.
  nlohmann::json answer = {{"commitTime", formatTimestamp(result.commitTime)},
                           {"writeResults", nlohmann::json::array()}};
  for (const auto& writeResult : result.writeResults) {
    nlohmann::json item = {{"updateTime", formatTimestamp(writeResult.updateTime)}};
    if (!writeResult.transformResults.empty()) {
      nlohmann::json values = nlohmann::json::array();
      for (const auto& value : writeResult.transformResults) values.push_back(encodeValue(value));
      item["transformResults"] = std::move(values);
    }
    answer["writeResults"].push_back(std::move(item));
  }
  return {200, dump(answer), std::move(result.changed)};
}

// A document target must be a document path. For a query, only the query object's keys are
// restricted; other top-level keys in the message are not checked here.
LiveTarget DocumentsApi::parseTarget(const nlohmann::json& message) const {
  const bool hasQuery = message.contains("query");
  if (hasQuery == message.contains("document"))
    invalid("A listen message names exactly one of query and document");
  if (!hasQuery) {
    if (!message["document"].is_string()) invalid("document must be a document name");
    ResourcePath path = parseResourceName(projectId_, message["document"].get<std::string>());
    requireDocumentPath(path);
    return path;
  }
  const auto& query = message["query"];
  if (!query.is_object()) invalid("query must be an object");
  allowOnly(query, {"parent", "structuredQuery"}, "query");
  if (!query.contains("parent") || !query["parent"].is_string())
    invalid("query.parent must be a resource name");
  if (!query.contains("structuredQuery")) invalid("query.structuredQuery is missing");
  const ResourcePath parent = parseResourceName(projectId_, query["parent"].get<std::string>());
  return parseStructuredQuery(query["structuredQuery"], parent);
}

// Uses the same rules as get and runQuery, so a listener is judged the way a one-off read of the
// same target would be.
void DocumentsApi::authorizeTarget(const std::optional<Identity>& identity,
                                   const LiveTarget& target) {
  if (const auto* path = std::get_if<ResourcePath>(&target)) {
    rules::authorizeGet(identity, *path);
  } else {
    rules::authorizeQuery(identity, std::get<Query>(target));
  }
}

// A missing document reads as the literal null. A query yields a bare array of documents without
// the readTime wrappers that runQuery adds.
std::string DocumentsApi::readTarget(const LiveTarget& target) {
  if (const auto* path = std::get_if<ResourcePath>(&target)) {
    const auto document = store_.get(*path);
    return document ? documentJson(*document) : "null";
  }
  std::string body = "[";
  for (const auto& document : store_.runQuery(std::get<Query>(target))) {
    if (body.size() > 1) body += ',';
    body += documentJson(document);
  }
  return body + "]";
}

// name is the full resource name built from this API's project id, the same form parseResourceName
// accepts.
std::string DocumentsApi::documentJson(const Document& document) const {
  return dump({{"name", resourceName(projectId_, document.path)},
               {"fields", encodeFields(document.fields)},
               {"createTime", formatTimestamp(document.createTime)},
               {"updateTime", formatTimestamp(document.updateTime)}});
}

// ApiError keeps its own code and message. JSON library errors, such as get<std::string>() on a
// number, become INVALID_ARGUMENT. Database errors become UNAVAILABLE with a generic message, and
// their detail goes only to stderr. Any other std::exception becomes INTERNAL. The specific
// clauses come before std::exception so derived types are matched by their own clause first.
ApiResponse errorResponse(std::exception_ptr error) {
  const auto answer = [](ErrorCode code, std::string_view message) {
    return ApiResponse{httpStatusOf(code), errorBody(code, message), {}};
  };
  try {
    std::rethrow_exception(error);
  } catch (const ApiError& e) {
    return answer(e.code(), e.what());
  } catch (const nlohmann::json::exception& e) {
    return answer(ErrorCode::InvalidArgument, std::string("Invalid request: ") + e.what());
  } catch (const sqlite::Error& e) {
    std::fprintf(stderr, "nusakerja-server: database error: %s\n", e.what());
    return answer(ErrorCode::Unavailable, "The database is busy or failed; try again");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "nusakerja-server: internal error: %s\n", e.what());
    return answer(ErrorCode::Internal, "Internal error");
  }
}

}  // namespace nusakerja::documents
