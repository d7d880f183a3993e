// The document calls of the HTTP API in Firestore REST v1 shapes: get, runQuery and commit under
// /v1/projects/{project}/databases/(default)/documents, plus the target and snapshot formats
// that live listeners share with them. Transport-free: callers pass the decoded call.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "document_store.h"
#include "identity.h"
#include "query.h"

namespace nusakerja::documents {

struct ApiResponse {
  unsigned status = 200;
  std::string body;                   // JSON text
  std::vector<ResourcePath> changed;  // documents a successful commit wrote
};

/** A live target: one document, or a query. */
using LiveTarget = std::variant<ResourcePath, Query>;

class DocumentsApi {
 public:
  DocumentsApi(DocumentStore& store, std::string projectId);

  /** True for paths under "/v1/projects/". */
  static bool handles(std::string_view path);

  /** Answers one call. `path` is the raw (still percent-encoded) request path. Every failure is
   *  answered as a JSON error; nothing is written unless the whole commit succeeds. */
  ApiResponse handle(std::string_view method, std::string_view path, std::string_view body,
                     const std::optional<Identity>& identity);

  /** Reads the target of a listen message ({"query": {"parent", "structuredQuery"}} or
   *  {"document": name}); throws ApiError(InvalidArgument). */
  LiveTarget parseTarget(const nlohmann::json& message) const;
  /** Throws ApiError(PermissionDenied) when the member may not read the target. */
  static void authorizeTarget(const std::optional<Identity>& identity, const LiveTarget& target);
  /** The target's current result as JSON text: a document (or null), or an array of documents. */
  std::string readTarget(const LiveTarget& target);

  std::string documentJson(const Document& document) const;
  const std::string& projectId() const { return projectId_; }

 private:
  ApiResponse get(const ResourcePath& path, const std::optional<Identity>& identity);
  ApiResponse runQuery(const ResourcePath& parent, const nlohmann::json& request,
                       const std::optional<Identity>& identity);
  ApiResponse commit(const nlohmann::json& request, const std::optional<Identity>& identity);
  Write parseWrite(const nlohmann::json& write, std::size_t index) const;

  DocumentStore& store_;
  std::string projectId_;
};

/** Turns an exception caught at the API boundary into a JSON error answer. */
ApiResponse errorResponse(std::exception_ptr error);

}  // namespace nusakerja::documents
