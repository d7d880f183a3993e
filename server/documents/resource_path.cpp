/*
 * Checks and manipulates slash-separated paths relative to the database root, and converts them to
 * and from full resource names under "projects/…/databases/(default)/documents". segments_ is
 * assigned only in fromSegments, which caps the segment count and runs checkSegment on each
 * segment. parse and child therefore enforce the same rules, while parent only removes a segment.
 */
#include "resource_path.h"

#include "api_error.h"
#include "value.h"

namespace nusakerja::documents {

namespace {

constexpr std::size_t kMaxSegmentBytes = 1500;
constexpr std::size_t kMaxSegments = 100;

[[noreturn]] void invalid(const std::string& message) {
  throw ApiError(ErrorCode::InvalidArgument, message);
}

void checkSegment(std::string_view segment) {
  if (segment.empty()) invalid("Invalid path: it has an empty segment");
  if (segment == "." || segment == "..") invalid("Invalid path: \".\" and \"..\" are not ids");
  if (segment.size() > kMaxSegmentBytes) invalid("Invalid path: an id is longer than 1500 bytes");
  if (segment.find('\0') != std::string_view::npos) invalid("Invalid path: an id contains NUL");
  if (!isValidUtf8(segment)) invalid("Invalid path: an id is not valid UTF-8");
  // The size of at least 4 lets "__" and "___" through, while "____" and "__x__" are reserved.
  if (segment.size() >= 4 && segment.starts_with("__") && segment.ends_with("__"))
    invalid("Invalid path: id \"" + std::string(segment) + "\" is reserved");
}

}  // namespace

ResourcePath ResourcePath::parse(std::string_view relative) {
  std::vector<std::string> segments;
  // The empty string is the root path, but "a//b" or "a/" yields an empty segment, which
  // checkSegment refuses.
  if (relative.empty()) return {};
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = relative.find('/', start);
    // On the last piece slash is npos, so the length is huge and substr takes the rest of the
    // string.
    segments.emplace_back(relative.substr(start, slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return fromSegments(std::move(segments));
}

ResourcePath ResourcePath::fromSegments(std::vector<std::string> segments) {
  if (segments.size() > kMaxSegments) invalid("Invalid path: more than 100 segments");
  for (const auto& segment : segments) {
    // parse never leaves a slash inside a segment, but child and direct callers of fromSegments
    // can pass one.
    if (segment.find('/') != std::string::npos) invalid("Invalid path: an id contains \"/\"");
    checkSegment(segment);
  }
  ResourcePath path;
  path.segments_ = std::move(segments);
  return path;
}

ResourcePath ResourcePath::parent() const {
  ResourcePath path = *this;
  if (!path.segments_.empty()) path.segments_.pop_back();
  return path;
}

ResourcePath ResourcePath::child(std::string_view segment) const {
  auto segments = segments_;
  segments.emplace_back(segment);
  // Rebuilding through fromSegments checks the new segment and enforces the 100-segment cap on the
  // longer path.
  return fromSegments(std::move(segments));
}

std::string ResourcePath::text() const {
  std::string text;
  for (const auto& segment : segments_) {
    if (!text.empty()) text += '/';
    text += segment;
  }
  return text;
}

std::string databaseRoot(std::string_view projectId) {
  return "projects/" + std::string(projectId) + "/databases/(default)/documents";
}

std::string resourceName(std::string_view projectId, const ResourcePath& path) {
  std::string name = databaseRoot(projectId);
  // The root maps to the bare databaseRoot, with no trailing slash.
  if (!path.empty()) name += "/" + path.text();
  return name;
}

ResourcePath parseResourceName(std::string_view projectId, std::string_view name) {
  const std::string root = databaseRoot(projectId);
  if (!name.starts_with(root)) {
    invalid("Invalid resource name \"" + std::string(name.substr(0, 200)) + "\": expected \"" +
            root + "/…\"");
  }
  const std::string_view rest = name.substr(root.size());
  if (rest.empty()) return {};
  // Without this check, a name with extra characters glued onto the root, such as root followed by
  // "x", would pass the prefix test. For example,
  // "projects/p/databases/(default)/documents/chats/u1" gives the path "chats/u1".
  if (rest[0] != '/') invalid("Invalid resource name \"" + std::string(name.substr(0, 200)) + "\"");
  return ResourcePath::parse(rest.substr(1));
}

void requireDocumentPath(const ResourcePath& path) {
  if (!path.isDocument()) {
    invalid("Invalid document path \"" + path.text() +
            "\": a document path has an even number of segments (collection/id/…)");
  }
}

}  // namespace nusakerja::documents
