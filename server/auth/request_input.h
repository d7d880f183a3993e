// Reading request input defensively: query strings, form and JSON bodies, and typed fields with
// size limits. Anything malformed becomes an AuthError ("INVALID_ARGUMENT : …").
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nusakerja::auth {

inline constexpr std::size_t kMaxBodyBytes = 64 * 1024;
inline constexpr std::size_t kMaxFieldBytes = 8192;

/** Decodes form encoding: '+' as a space, then %XX escapes; nullopt for a broken escape. */
std::optional<std::string> formDecode(std::string_view text);

/** Escapes everything but unreserved characters, for putting a value into a URL. */
std::string percentEncode(std::string_view text);

/** The decoded value of the first `name=` parameter of a query or form string. */
std::optional<std::string> queryParameter(std::string_view query, std::string_view name);

/** A JSON object body; an empty body counts as {}. Throws AuthError for anything else. */
nlohmann::json parseJsonBody(std::string_view body);

/** An application/x-www-form-urlencoded body as a JSON object of strings. */
nlohmann::json parseFormBody(std::string_view body);

/** Typed access to the fields of a request object. Absent and null fields read as nullopt. */
class Fields {
 public:
  explicit Fields(const nlohmann::json& object) : object_(object) {}

  bool has(std::string_view name) const;
  /** A string field; AuthError when it has another type or more than maxBytes bytes. */
  std::optional<std::string> string(std::string_view name,
                                    std::size_t maxBytes = kMaxFieldBytes) const;
  /** A boolean field; AuthError when it has another type. */
  std::optional<bool> boolean(std::string_view name) const;
  /** An array of strings; AuthError for anything else. */
  std::vector<std::string> stringList(std::string_view name) const;

 private:
  const nlohmann::json* find(std::string_view name) const;
  const nlohmann::json& object_;
};

}  // namespace nusakerja::auth
