// Paths of documents and collections ("chats/u1/messages/m1") and their Firestore resource names
// ("projects/{project}/databases/(default)/documents/chats/u1/messages/m1").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nusakerja::documents {

/** A checked path relative to the database root: segments alternate collection id, document id. */
class ResourcePath {
 public:
  ResourcePath() = default;
  /** Splits on "/" and checks each segment; throws ApiError(InvalidArgument) on empty segments,
   *  "." or "..", reserved ids ("__x__"), NUL, invalid UTF-8, over-long ids or paths. */
  static ResourcePath parse(std::string_view relative);
  static ResourcePath fromSegments(std::vector<std::string> segments);

  const std::vector<std::string>& segments() const { return segments_; }
  bool empty() const { return segments_.empty(); }
  bool isDocument() const { return !segments_.empty() && segments_.size() % 2 == 0; }
  bool isCollection() const { return segments_.size() % 2 == 1; }
  /** Last segment: the document or collection id. */
  const std::string& id() const { return segments_.back(); }
  ResourcePath parent() const;
  ResourcePath child(std::string_view segment) const;
  std::string text() const;

 private:
  std::vector<std::string> segments_;
};

/** "projects/{project}/databases/(default)/documents" */
std::string databaseRoot(std::string_view projectId);
/** The full resource name of a relative path. */
std::string resourceName(std::string_view projectId, const ResourcePath& path);
/** The relative path of a full resource name of this project (the root gives an empty path);
 *  throws ApiError(InvalidArgument) for another project or a malformed name. */
ResourcePath parseResourceName(std::string_view projectId, std::string_view name);

/** Throws ApiError(InvalidArgument) unless the path names a document. */
void requireDocumentPath(const ResourcePath& path);

}  // namespace nusakerja::documents
