/*
 * Estimates a document's stored size as 16, plus each path segment's length plus one, plus the
 * fields' storage size, plus 32.
 */
#include "document.h"

namespace nusakerja::documents {

std::size_t documentSize(const ResourcePath& path, const ValueMap& fields) {
  std::size_t nameSize = 16;
  for (const auto& segment : path.segments()) nameSize += segment.size() + 1;
  return nameSize + storageSize(fields) + 32;
}

}  // namespace nusakerja::documents
