// Field paths: "a.b" names field b inside map a; a segment with other characters is written in
// backticks ("`x.y`.z"). Used by filters, orders, update masks and transforms.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "value.h"

namespace nusakerja::documents {

using FieldPath = std::vector<std::string>;

/** Parses a dotted path; throws ApiError(InvalidArgument) naming `where` when malformed. */
FieldPath parseFieldPath(std::string_view text, std::string_view where = "field path");
/** Canonical text of a path: plain identifiers as they are, other segments in backticks. */
std::string formatFieldPath(const FieldPath& path);

/** The value at `path`, or null when a segment is missing or not a map. */
const Value* findField(const ValueMap& fields, const FieldPath& path);
/** Sets the value at `path`, creating maps on the way and replacing non-map values there. */
void setField(ValueMap& fields, const FieldPath& path, Value value);
/** Removes the value at `path` when present. */
void eraseField(ValueMap& fields, const FieldPath& path);

}  // namespace nusakerja::documents
