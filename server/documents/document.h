// A stored document: its path, its fields and its create and update times.
#pragma once

#include "resource_path.h"
#include "value.h"

namespace nusakerja::documents {

struct Document {
  ResourcePath path;
  ValueMap fields;
  Timestamp createTime;
  Timestamp updateTime;
};

/** Firestore's size of a document: its name, its fields and a fixed 32 bytes. */
std::size_t documentSize(const ResourcePath& path, const ValueMap& fields);
constexpr std::size_t kMaxDocumentSize = 1024 * 1024;

}  // namespace nusakerja::documents
