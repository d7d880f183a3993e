/*
 * Turns request bodies and query strings into JSON objects and reads typed fields from them. Bad
 * input becomes an AuthError with an INVALID_ARGUMENT message. forEachParameter splits &-separated
 * pairs for both query strings and form bodies, and formDecode undoes form-style escapes. Fields
 * reads a parsed object in which null means absent. errorBody and percentEncode produce output in
 * the other direction.
 */
#include "request_input.h"

#include <algorithm>
#include <cctype>

#include "auth_error.h"
#include "url.h"

namespace nusakerja::auth {

using nlohmann::json;

namespace {

template <typename Visit>
void forEachParameter(std::string_view query, Visit&& visit) {
  // Empty pairs, as in "a=1&&b=2", are skipped, and a pair without '=' gets an empty value. The
  // walk stops when visit returns false.
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (pair.empty()) continue;
    const auto eq = pair.find('=');
    if (!visit(pair.substr(0, eq),
               eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1))) {
      return;
    }
  }
}

[[noreturn]] void invalid(const std::string& text) {
  throw AuthError("INVALID_ARGUMENT : " + text);
}

}  // namespace

std::string errorBody(unsigned status, const std::string& message) {
  const json body = {
      {"error",
       {{"code", status},
        {"message", message},
        {"errors",
         json::array({{{"message", message}, {"domain", "global"}, {"reason", "invalid"}}})}}}};
  // The replace handler writes invalid UTF-8 in the message as U+FFFD instead of throwing.
  return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<std::string> formDecode(std::string_view text) {
  std::string spaced(text);
  // Plus becomes space before percent decoding, so "%2B" still yields a literal plus.
  std::replace(spaced.begin(), spaced.end(), '+', ' ');
  return percentDecode(spaced);
}

std::string percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Letters, digits and -_.~ pass through unchanged; any other byte is escaped, so a space
    // becomes "%20".
    if (std::isalnum(byte) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

std::optional<std::string> queryParameter(std::string_view query, std::string_view name) {
  std::optional<std::string> found;
  forEachParameter(query, [&](std::string_view key, std::string_view value) {
    // Keys that fail to decode compare unequal and are skipped. The first matching key wins, and
    // if its value cannot be decoded the result is empty.
    if (formDecode(key) != name) return true;
    found = formDecode(value);
    return false;
  });
  return found;
}

json parseJsonBody(std::string_view body) {
  if (body.size() > kMaxBodyBytes)
    throw AuthError("INVALID_ARGUMENT : Request body too large", 413);
  // A body of only whitespace, including an empty one, reads as an empty object.
  if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) return json::object();
  json value = json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) invalid("Invalid JSON payload received.");
  if (!value.is_object()) invalid("Invalid JSON payload received. The body must be an object.");
  return value;
}

json parseFormBody(std::string_view body) {
  if (body.size() > kMaxBodyBytes)
    throw AuthError("INVALID_ARGUMENT : Request body too large", 413);
  json object = json::object();
  forEachParameter(body, [&](std::string_view key, std::string_view value) {
    const auto name = formDecode(key);
    const auto text = formDecode(value);
    if (!name || !text) invalid("Invalid form payload received.");
    // A repeated key keeps its first value, as queryParameter does.
    if (!object.contains(*name)) object[*name] = *text;
    return true;
  });
  return object;
}

const json* Fields::find(std::string_view name) const {
  const auto it = object_.find(name);
  // An explicit null counts as missing here, while has reports it as present.
  if (it == object_.end() || it->is_null()) return nullptr;
  return &*it;
}

bool Fields::has(std::string_view name) const { return object_.contains(name); }

std::optional<std::string> Fields::string(std::string_view name, std::size_t maxBytes) const {
  const json* value = find(name);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) invalid(std::string(name) + " must be a string");
  const auto& text = value->get_ref<const std::string&>();
  if (text.size() > maxBytes) {
    invalid(std::string(name) + " is too long (at most " + std::to_string(maxBytes) + " bytes)");
  }
  return text;
}

std::optional<bool> Fields::boolean(std::string_view name) const {
  const json* value = find(name);
  if (value == nullptr) return std::nullopt;
  if (!value->is_boolean()) invalid(std::string(name) + " must be true or false");
  return value->get<bool>();
}

std::vector<std::string> Fields::stringList(std::string_view name) const {
  const json* value = find(name);
  if (value == nullptr) return {};
  // A list holds at most 16 names of at most 64 bytes each; one bad item rejects the whole list.
  if (!value->is_array() || value->size() > 16)
    invalid(std::string(name) + " must be a short list");
  std::vector<std::string> list;
  for (const auto& item : *value) {
    if (!item.is_string() || item.get_ref<const std::string&>().size() > 64) {
      invalid(std::string(name) + " must be a list of names");
    }
    list.push_back(item.get<std::string>());
  }
  return list;
}

}  // namespace nusakerja::auth
