// Document field values in the Firestore data model, their REST JSON encoding
// ({"stringValue": "…"}, {"integerValue": "42"}, …), Firestore's ordering across value types,
// and the storage size that the 1 MiB document limit counts.
#pragma once

#include <compare>
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nusakerja::documents {

/** A point in time with nanosecond resolution, 0001-01-01 to 9999-12-31 UTC. */
struct Timestamp {
  std::int64_t seconds = 0;
  std::int32_t nanos = 0;

  static Timestamp fromMicros(std::int64_t micros);
  std::int64_t micros() const;
  auto operator<=>(const Timestamp&) const = default;
};

/** Parses RFC 3339 text ("2026-01-02T03:04:05.123456Z", offsets allowed); none when invalid. */
std::optional<Timestamp> parseTimestamp(std::string_view text);
/** RFC 3339 in UTC with 0, 3, 6 or 9 fraction digits, as Google's JSON mapping writes it. */
std::string formatTimestamp(Timestamp time);

class Value;
using ValueArray = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;  // keys in byte order, as Firestore orders them

class Value {
 public:
  using Storage = std::variant<std::nullptr_t, bool, std::int64_t, double, Timestamp, std::string,
                               ValueArray, ValueMap>;

  Value() : storage_(nullptr) {}
  template <typename T>
  requires std::is_constructible_v<Storage, T&&> Value(T&& value)
      : storage_(std::forward<T>(value)) {}  // NOLINT: implicit by design
  Value(const char* text) : storage_(std::string(text)) {}
  Value(int number) : storage_(std::int64_t{number}) {}

  const Storage& storage() const { return storage_; }
  template <typename T>
  bool is() const {
    return std::holds_alternative<T>(storage_);
  }
  template <typename T>
  const T* get() const {
    return std::get_if<T>(&storage_);
  }
  template <typename T>
  T* get() {
    return std::get_if<T>(&storage_);
  }

 private:
  Storage storage_;
};

/** Firestore's total order: null < booleans < numbers (integers and doubles compared by value,
 *  NaN first) < timestamps < strings (UTF-8 bytes) < arrays < maps. */
std::weak_ordering compareValues(const Value& a, const Value& b);
/** Equality as queries use it: like the order, except that NaN equals nothing. */
bool equalValues(const Value& a, const Value& b);

/** Decodes one REST value. Throws ApiError(InvalidArgument) naming `where` on malformed input. */
Value decodeValue(const nlohmann::json& json, std::string_view where = "value");
/** Decodes a "fields" object (field name to REST value). */
ValueMap decodeFields(const nlohmann::json& json, std::string_view where = "fields");
nlohmann::json encodeValue(const Value& value);
nlohmann::json encodeFields(const ValueMap& fields);

/** Storage size of a value as Firestore counts it (strings: UTF-8 bytes + 1; numbers,
 *  timestamps: 8; booleans, null: 1; maps: keys + values). */
std::size_t storageSize(const Value& value);
std::size_t storageSize(const ValueMap& fields);

/** Length in UTF-16 code units of valid UTF-8 text (the unit in which web views count). */
std::size_t utf16Length(std::string_view utf8);
/** True when the bytes are well-formed UTF-8. */
bool isValidUtf8(std::string_view bytes);

}  // namespace nusakerja::documents
