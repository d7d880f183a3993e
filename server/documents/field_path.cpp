/*
 * Parses dotted field path text into segments, formats segments back into canonical text, and
 * reads, writes or removes the value a path names inside nested maps. Formatting backtick-quotes
 * every segment that is not a plain identifier and escapes backticks and backslashes inside it,
 * and parsing undoes that quoting. findField, setField and eraseField each walk the maps one
 * segment at a time and act only on the last segment.
 */
#include "field_path.h"

#include "api_error.h"

namespace nusakerja::documents {

namespace {

// The message carries both where and the offending text; for example, where "field path" with text
// "a..b" gives: Invalid field path "a..b": it has an empty segment.
[[noreturn]] void invalid(std::string_view where, std::string_view text, std::string_view why) {
  throw ApiError(ErrorCode::InvalidArgument, "Invalid " + std::string(where) + " \"" +
                                                 std::string(text) + "\": " + std::string(why));
}

// A segment is written without backticks only when it is non-empty, does not start with a digit,
// and uses only ASCII letters, digits and underscores; "_1" passes, while "1a" and "a-b" do not.
bool isIdentifier(std::string_view segment) {
  if (segment.empty() || (segment[0] >= '0' && segment[0] <= '9')) return false;
  for (const char c : segment) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

FieldPath parseFieldPath(std::string_view text, std::string_view where) {
  if (text.empty()) invalid(where, text, "it is empty");
  // Only the first 40 bytes of an overlong path are put into the message.
  if (text.size() > 1500) invalid(where, text.substr(0, 40), "it is longer than 1500 bytes");
  FieldPath path;
  std::size_t pos = 0;
  while (true) {
    std::string segment;
    // A segment that starts with a backtick runs to the next unescaped backtick, and a backslash
    // takes the following byte literally, so "`a\`b`" yields the segment a`b.
    if (pos < text.size() && text[pos] == '`') {
      ++pos;
      bool closed = false;
      while (pos < text.size()) {
        const char c = text[pos++];
        if (c == '`') {
          closed = true;
          break;
        }
        if (c == '\\') {
          // A trailing backslash with nothing after it leaves closed false, so the
          // unclosed-backtick error follows.
          if (pos == text.size()) break;
          segment += text[pos++];
        } else {
          segment += c;
        }
      }
      if (!closed) invalid(where, text, "a backtick is not closed");
    } else {
      // An unquoted segment runs to the next dot and its bytes are taken as they are, so "a-b"
      // parses even though formatFieldPath would quote it.
      while (pos < text.size() && text[pos] != '.') {
        if (text[pos] == '`') invalid(where, text, "a backtick may only start a segment");
        segment += text[pos++];
      }
    }
    // Catches ".a", "a..b" and an empty quoted segment "``".
    if (segment.empty()) invalid(where, text, "it has an empty segment");
    path.push_back(std::move(segment));
    if (pos == text.size()) break;
    // This can only be reached after a quoted segment, as in "`a`b", because an unquoted segment
    // always stops at a dot or at the end.
    if (text[pos] != '.') invalid(where, text, "a quoted segment must be followed by a dot");
    ++pos;
    // Rejects "a." instead of producing an empty last segment.
    if (pos == text.size()) invalid(where, text, "it ends with a dot");
  }
  // Runs after parsing, so structural errors are reported first; the text itself is left out of
  // this message.
  if (!isValidUtf8(text)) invalid(where, "", "it is not valid UTF-8");
  return path;
}

std::string formatFieldPath(const FieldPath& path) {
  std::string text;
  for (const auto& segment : path) {
    if (!text.empty()) text += '.';
    if (isIdentifier(segment)) {
      text += segment;
      continue;
    }
    text += '`';
    for (const char c : segment) {
      if (c == '`' || c == '\\') text += '\\';
      text += c;
    }
    text += '`';
  }
  return text;
}

// Every segment but the last must name a map; an empty path returns null.
const Value* findField(const ValueMap& fields, const FieldPath& path) {
  const ValueMap* current = &fields;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto found = current->find(path[i]);
    if (found == current->end()) return nullptr;
    if (i + 1 == path.size()) return &found->second;
    current = found->second.get<ValueMap>();
    if (current == nullptr) return nullptr;
  }
  return nullptr;
}

// Values on the way that are not maps are overwritten with empty maps, so setting a.b where a
// holds 5 turns a into a map holding only b.
void setField(ValueMap& fields, const FieldPath& path, Value value) {
  ValueMap* current = &fields;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    Value& next = (*current)[path[i]];
    if (!next.is<ValueMap>()) next = ValueMap{};
    current = next.get<ValueMap>();
  }
  (*current)[path.back()] = std::move(value);
}

// Returns without change when an intermediate segment is missing or is not a map, so erasing an
// absent path does nothing.
void eraseField(ValueMap& fields, const FieldPath& path) {
  ValueMap* current = &fields;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const auto found = current->find(path[i]);
    if (found == current->end() || !found->second.is<ValueMap>()) return;
    current = found->second.get<ValueMap>();
  }
  current->erase(path.back());
}

}  // namespace nusakerja::documents
