/*
 * Converts between typed JSON values, which have one kind key per value such as stringValue or
 * mapValue, and the Value variant, validating as it decodes. It also supplies ordering, equality,
 * timestamp text, size and UTF-8/UTF-16 measures. Decoding recurses through decodeAt and
 * decodeFieldsAt with a depth counter and a dotted error path, and throws
 * ApiError(InvalidArgument) at the first bad member. encodeValue writes forms that decodeAt reads
 * back. Timestamps move between RFC 3339 text and epoch seconds through a civil-date conversion
 * pair.
 */
#include "value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>

#include "api_error.h"

namespace nusakerja::documents {

namespace {

constexpr std::int64_t kMinSeconds = -62135596800;  // 0001-01-01T00:00:00Z
constexpr std::int64_t kMaxSeconds = 253402300799;  // 9999-12-31T23:59:59Z
// decodeFields starts at 0, and each field value and each array element is decoded one level
// deeper. So a top-level scalar field sits at depth 1, and decodeAt refuses anything past 20.
constexpr int kMaxDepth = 20;  // nesting of maps and arrays, as Firestore allows

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  // The year is counted from March, so a leap day is the last day of its year and doy needs no
  // leap test. Trace for year 1970, month 1, day 1: year becomes 1969, era 4, yoe 369, doy 306,
  // doe 135080. Then 4·146097 + 135080 − 719468 = 0.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yoe = static_cast<unsigned>(year - era * 400);
  // Months from March are numbered 0..11, with January 10 and February 11. (153·m + 2)/5 is the
  // number of days before month m: month 1 gives (1530 + 2)/5 = 306.
  const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct CivilDate {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

// Inverse of daysFromCivil. It floor-divides into 146097-day eras and strips the leap days counted
// at 4-, 100- and 400-year steps to get the year of era. It then maps the March-based month back
// and adds one to the year for January and February.
CivilDate civilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto doe = static_cast<unsigned>(days - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned day = doy - (153 * mp + 2) / 5 + 1;
  const unsigned month = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

bool isLeap(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month must be 1..12. parseTimestamp tests the month range before this call, and the
// short-circuit keeps kDays in bounds there.
unsigned daysInMonth(std::int64_t year, unsigned month) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// Reads exactly `count` decimal digits at `pos`.
std::optional<unsigned> digits(std::string_view text, std::size_t pos, std::size_t count) {
  // Fails when fewer than `count` characters remain or any of them is not a digit, so no sign or
  // space is accepted. Callers that get a value know those positions exist.
  if (pos + count > text.size()) return std::nullopt;
  unsigned value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
  }
  return value;
}

[[noreturn]] void invalid(std::string_view where, std::string_view what) {
  throw ApiError(ErrorCode::InvalidArgument,
                 "Invalid " + std::string(where) + ": " + std::string(what));
}

// Values of different kinds order by this rank alone. Integers and doubles share rank 2, so 1 and
// 1.0 are compared as numbers.
int typeRank(const Value& value) {
  return std::visit(
      [](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::nullptr_t>) return 0;
        if constexpr (std::is_same_v<T, bool>) return 1;
        if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, double>) return 2;
        if constexpr (std::is_same_v<T, Timestamp>) return 3;
        if constexpr (std::is_same_v<T, std::string>) return 4;
        if constexpr (std::is_same_v<T, ValueArray>) return 8;
        if constexpr (std::is_same_v<T, ValueMap>) return 9;
      },
      value.storage());
}

// Exact comparison of an integer with a double (no rounding of large integers); NaN sorts first.
std::weak_ordering compareIntDouble(std::int64_t i, double d) {
  if (std::isnan(d)) return std::weak_ordering::greater;
  constexpr double kTwo63 = 9223372036854775808.0;
  // 2^63 is exact as a double, so d at or above it exceeds every int64, and d below −2^63 is under
  // every int64. Otherwise trunc(d) fits in int64 and the cast is defined. Example: i 3, d 3.5
  // gives whole 3 and fraction 0.5, so less. i −3, d −3.5 gives fraction −0.5, so greater.
  if (d >= kTwo63) return std::weak_ordering::less;
  if (d < -kTwo63) return std::weak_ordering::greater;
  const double truncated = std::trunc(d);
  const auto whole = static_cast<std::int64_t>(truncated);
  if (i != whole) return i < whole ? std::weak_ordering::less : std::weak_ordering::greater;
  const double fraction = d - truncated;
  if (fraction > 0) return std::weak_ordering::less;
  if (fraction < 0) return std::weak_ordering::greater;
  return std::weak_ordering::equivalent;
}

// NaN sorts below every other double and ties with another NaN. This gives it a fixed place in an
// ordering where the built-in operators would call it unordered.
std::weak_ordering compareDoubles(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) {
    if (std::isnan(a) && std::isnan(b)) return std::weak_ordering::equivalent;
    return std::isnan(a) ? std::weak_ordering::less : std::weak_ordering::greater;
  }
  if (a < b) return std::weak_ordering::less;
  if (a > b) return std::weak_ordering::greater;
  return std::weak_ordering::equivalent;  // also -0.0 and 0.0
}

std::weak_ordering compareNumbers(const Value& a, const Value& b) {
  const auto* ai = a.get<std::int64_t>();
  const auto* bi = b.get<std::int64_t>();
  if (ai != nullptr && bi != nullptr) return *ai <=> *bi;
  if (ai != nullptr) return compareIntDouble(*ai, *b.get<double>());
  // The operands are swapped, so 0 <=> reverses the result. For a 2.5 and b 2, compareIntDouble(2,
  // 2.5) is less, and this returns greater.
  if (bi != nullptr) return 0 <=> compareIntDouble(*bi, *a.get<double>());
  return compareDoubles(*a.get<double>(), *b.get<double>());
}

bool containsNaN(const Value& value) {
  if (const auto* d = value.get<double>()) return std::isnan(*d);
  if (const auto* array = value.get<ValueArray>()) {
    for (const auto& element : *array)
      if (containsNaN(element)) return true;
  }
  if (const auto* map = value.get<ValueMap>()) {
    for (const auto& [key, element] : *map)
      if (containsNaN(element)) return true;
  }
  return false;
}

std::string nested(std::string_view where, std::string_view key) {
  return std::string(where) + "." + std::string(key);
}

Value decodeAt(const nlohmann::json& json, const std::string& where, int depth);

// A field name is refused when it is empty, longer than 1500 bytes, or at least four bytes long
// and both starting and ending with two underscores; "__" passes but "____" does not. Each value's
// error path becomes where.key.
ValueMap decodeFieldsAt(const nlohmann::json& json, const std::string& where, int depth) {
  if (!json.is_object()) invalid(where, "expected an object of fields");
  ValueMap fields;
  for (const auto& [key, value] : json.items()) {
    if (key.empty()) invalid(where, "a field name is empty");
    if (key.size() > 1500) invalid(where, "a field name is longer than 1500 bytes");
    if (key.size() >= 4 && key.starts_with("__") && key.ends_with("__"))
      invalid(where, "field name \"" + key + "\" is reserved");
    fields.emplace(key, decodeAt(value, nested(where, key), depth + 1));
  }
  return fields;
}

// Accepts a JSON integer or a decimal string. A JSON integer above INT64_MAX is refused before
// get<int64_t>. For text, from_chars refuses a leading '+', spaces and overflow, and ptr != end
// refuses a tail such as "12a".
std::int64_t decodeInteger(const nlohmann::json& json, const std::string& where) {
  if (json.is_number_integer()) {
    if (json.is_number_unsigned() &&
        json.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      invalid(where, "integerValue out of range");
    return json.get<std::int64_t>();
  }
  if (!json.is_string()) invalid(where, "integerValue must be a decimal string");
  const auto& text = json.get_ref<const std::string&>();
  std::int64_t number = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, number);
  if (text.empty() || ec != std::errc() || ptr != end)
    invalid(where, "integerValue \"" + text + "\" is not a 64-bit decimal integer");
  return number;
}

// Any JSON number becomes a double. Text is accepted only as the three special spellings
// encodeValue writes, so "1.5" as a string is refused.
double decodeDouble(const nlohmann::json& json, const std::string& where) {
  if (json.is_number()) return json.get<double>();
  if (json.is_string()) {
    const auto& text = json.get_ref<const std::string&>();
    if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<double>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  }
  invalid(where, "doubleValue must be a number");
}

Value decodeAt(const nlohmann::json& json, const std::string& where, int depth) {
  if (depth > kMaxDepth) invalid(where, "values are nested deeper than 20 levels");
  // The single member's key selects the kind. An empty object or one with two kinds is refused.
  if (!json.is_object() || json.size() != 1)
    invalid(where, "expected an object with exactly one value kind, e.g. {\"stringValue\": \"…\"}");
  const std::string& kind = json.begin().key();
  const nlohmann::json& inner = json.begin().value();
  if (kind == "nullValue") {
    if (!inner.is_null() && inner != "NULL_VALUE") invalid(where, "nullValue must be null");
    return Value(nullptr);
  }
  if (kind == "booleanValue") {
    if (!inner.is_boolean()) invalid(where, "booleanValue must be true or false");
    return Value(inner.get<bool>());
  }
  if (kind == "integerValue") return Value(decodeInteger(inner, where));
  if (kind == "doubleValue") return Value(decodeDouble(inner, where));
  if (kind == "timestampValue") {
    std::optional<Timestamp> time;
    if (inner.is_string()) time = parseTimestamp(inner.get_ref<const std::string&>());
    if (!time) invalid(where, "timestampValue must be RFC 3339 text between years 1 and 9999");
    return Value(*time);
  }
  if (kind == "stringValue") {
    if (!inner.is_string()) invalid(where, "stringValue must be a string");
    return Value(inner.get<std::string>());
  }
  if (kind == "arrayValue") {
    if (!inner.is_object()) invalid(where, "arrayValue must be an object");
    ValueArray values;
    // Only a "values" member is allowed. An empty object, as encodeValue writes for an empty
    // array, yields an empty array. Each element's error path carries its index.
    for (const auto& [key, member] : inner.items()) {
      if (key != "values") invalid(where, "arrayValue has an unknown member \"" + key + "\"");
      if (!member.is_array()) invalid(where, "arrayValue.values must be an array");
      values.reserve(member.size());
      for (std::size_t i = 0; i < member.size(); ++i)
        values.push_back(decodeAt(member[i], where + "[" + std::to_string(i) + "]", depth + 1));
    }
    return Value(std::move(values));
  }
  if (kind == "mapValue") {
    if (!inner.is_object()) invalid(where, "mapValue must be an object");
    ValueMap fields;
    for (const auto& [key, member] : inner.items()) {
      if (key != "fields") invalid(where, "mapValue has an unknown member \"" + key + "\"");
      // Only "fields" is allowed, and without it the map is empty. The same depth is passed
      // because decodeFieldsAt adds one for each field value.
      fields = decodeFieldsAt(member, where, depth);
    }
    return Value(std::move(fields));
  }
  invalid(where, "unsupported value kind \"" + kind + "\"");
}

// Returns 0 for a byte that cannot start a sequence: continuation bytes, 0xC0 and 0xC1, which
// would only give overlong two-byte forms, and 0xF5 and above.
std::size_t utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

// Integer division truncates toward zero, so a negative remainder borrows one second to keep nanos
// non-negative. −1 microsecond gives seconds −1 and nanos 999999000.
Timestamp Timestamp::fromMicros(std::int64_t micros) {
  std::int64_t seconds = micros / 1'000'000;
  std::int64_t rest = micros % 1'000'000;
  if (rest < 0) {
    rest += 1'000'000;
    seconds -= 1;
  }
  return {seconds, static_cast<std::int32_t>(rest * 1000)};
}

std::int64_t Timestamp::micros() const { return seconds * 1'000'000 + nanos / 1000; }

std::optional<Timestamp> parseTimestamp(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS[.fraction](Z|+HH:MM|-HH:MM)
  const auto year = digits(text, 0, 4);
  const auto month = digits(text, 5, 2);
  const auto day = digits(text, 8, 2);
  const auto hour = digits(text, 11, 2);
  const auto minute = digits(text, 14, 2);
  const auto second = digits(text, 17, 2);
  // Reading `second` at offset 17 needs 19 characters, which keeps the separator indexes below in
  // bounds.
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != 't') || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  // The day limit follows leap years, and a second of 60 is refused.
  if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month) || *hour > 23 ||
      *minute > 59 || *second > 59)
    return std::nullopt;
  std::size_t pos = 19;
  std::int32_t nanos = 0;
  // The fraction has one to nine digits, scaled to nanoseconds, so ".5" becomes 500000000. A tenth
  // digit or a bare "." is refused.
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    std::size_t count = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      if (count == 9) return std::nullopt;
      nanos = nanos * 10 + (text[pos] - '0');
      ++pos;
      ++count;
    }
    if (count == 0) return std::nullopt;
    for (; count < 9; ++count) nanos *= 10;
  }
  std::int64_t offset = 0;
  if (pos < text.size() && (text[pos] == 'Z' || text[pos] == 'z')) {
    ++pos;
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    // The offset is subtracted to reach UTC, so 10:00 at +07:00 becomes 03:00 UTC.
    const auto offsetHours = digits(text, pos + 1, 2);
    const auto offsetMinutes = digits(text, pos + 4, 2);
    if (!offsetHours || !offsetMinutes || pos + 3 >= text.size() || text[pos + 3] != ':' ||
        *offsetHours > 23 || *offsetMinutes > 59)
      return std::nullopt;
    offset = (*offsetHours * 3600 + *offsetMinutes * 60) * (text[pos] == '+' ? 1 : -1);
    pos += 6;
  } else {
    return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;
  const std::int64_t seconds =
      daysFromCivil(*year, *month, *day) * 86400 + *hour * 3600 + *minute * 60 + *second - offset;
  // The range test runs after the offset is applied. Year 0000, or a year-1 time that a positive
  // offset moves earlier, is refused.
  if (seconds < kMinSeconds || seconds > kMaxSeconds) return std::nullopt;
  return Timestamp{seconds, nanos};
}

// Floor division keeps the time of day non-negative for instants before the epoch. The fraction is
// cut to 3, 6 or 9 digits as its precision needs: 500000000 nanos prints ".500", 123456000 prints
// ".123456", and 0 prints none.
std::string formatTimestamp(Timestamp time) {
  std::int64_t days = time.seconds / 86400;
  std::int64_t secondOfDay = time.seconds % 86400;
  if (secondOfDay < 0) {
    secondOfDay += 86400;
    days -= 1;
  }
  const CivilDate date = civilFromDays(days);
  char buffer[48];
  int length = std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lld",
                             static_cast<long long>(date.year), date.month, date.day,
                             static_cast<long long>(secondOfDay / 3600),
                             static_cast<long long>(secondOfDay / 60 % 60),
                             static_cast<long long>(secondOfDay % 60));
  std::string text(buffer, static_cast<std::size_t>(length));
  if (time.nanos != 0) {
    length = std::snprintf(buffer, sizeof buffer, ".%09d", static_cast<int>(time.nanos));
    std::string fraction(buffer, static_cast<std::size_t>(length));
    if (time.nanos % 1'000'000 == 0) {
      fraction.resize(4);
    } else if (time.nanos % 1000 == 0) {
      fraction.resize(7);
    }
    text += fraction;
  }
  return text + "Z";
}

// Values of different kinds order by rank. Within a kind, false comes before true, numbers go
// through compareNumbers, and strings compare by bytes with std::string::compare.
std::weak_ordering compareValues(const Value& a, const Value& b) {
  const int rankA = typeRank(a);
  const int rankB = typeRank(b);
  if (rankA != rankB) return rankA <=> rankB;
  switch (rankA) {
    case 0:
      return std::weak_ordering::equivalent;
    case 1:
      return *a.get<bool>() <=> *b.get<bool>();
    case 2:
      return compareNumbers(a, b);
    case 3:
      return *a.get<Timestamp>() <=> *b.get<Timestamp>();
    case 4: {
      const int c = a.get<std::string>()->compare(*b.get<std::string>());
      return c <=> 0;
    }
    // Element by element, and a proper prefix comes first, so [1] sorts before [1, 0].
    case 8: {
      const auto& x = *a.get<ValueArray>();
      const auto& y = *b.get<ValueArray>();
      for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
        if (const auto c = compareValues(x[i], y[i]); c != 0) return c;
      }
      return x.size() <=> y.size();
    }
    // Both maps are walked in ValueMap's iteration order, comparing key and then value at each
    // step; after a full tie the smaller map comes first.
    default: {
      const auto& x = *a.get<ValueMap>();
      const auto& y = *b.get<ValueMap>();
      auto i = x.begin();
      auto j = y.begin();
      for (; i != x.end() && j != y.end(); ++i, ++j) {
        if (const int c = i->first.compare(j->first); c != 0) return c <=> 0;
        if (const auto c = compareValues(i->second, j->second); c != 0) return c;
      }
      return x.size() <=> y.size();
    }
  }
}

// A NaN anywhere makes two values unequal, even a NaN against itself, whereas compareValues calls
// two NaNs equivalent.
bool equalValues(const Value& a, const Value& b) {
  if (containsNaN(a) || containsNaN(b)) return false;
  return compareValues(a, b) == 0;
}

Value decodeValue(const nlohmann::json& json, std::string_view where) {
  return decodeAt(json, std::string(where), 0);
}

ValueMap decodeFields(const nlohmann::json& json, std::string_view where) {
  return decodeFieldsAt(json, std::string(where), 0);
}

// Integers are written as decimal strings, infinities and NaN as the texts decodeDouble accepts,
// and an empty array without a values member.
nlohmann::json encodeValue(const Value& value) {
  return std::visit(
      [](const auto& v) -> nlohmann::json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
          return {{"nullValue", nullptr}};
        } else if constexpr (std::is_same_v<T, bool>) {
          return {{"booleanValue", v}};
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
          return {{"integerValue", std::to_string(v)}};
        } else if constexpr (std::is_same_v<T, double>) {
          if (std::isnan(v)) return {{"doubleValue", "NaN"}};
          if (std::isinf(v)) return {{"doubleValue", v > 0 ? "Infinity" : "-Infinity"}};
          return {{"doubleValue", v}};
        } else if constexpr (std::is_same_v<T, Timestamp>) {
          return {{"timestampValue", formatTimestamp(v)}};
        } else if constexpr (std::is_same_v<T, std::string>) {
          return {{"stringValue", v}};
        } else if constexpr (std::is_same_v<T, ValueArray>) {
          if (v.empty()) return {{"arrayValue", nlohmann::json::object()}};
          nlohmann::json values = nlohmann::json::array();
          for (const auto& element : v) values.push_back(encodeValue(element));
          return {{"arrayValue", {{"values", std::move(values)}}}};
        } else {
          return {{"mapValue", {{"fields", encodeFields(v)}}}};
        }
      },
      value.storage());
}

nlohmann::json encodeFields(const ValueMap& fields) {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : fields) json[key] = encodeValue(value);
  return json;
}

// Null and booleans count 1, strings their bytes plus 1, arrays the sum of their elements, and
// integers, doubles and timestamps 8. For example, the map {"a": "hi"} counts 1 + 1 + 3 = 5.
std::size_t storageSize(const Value& value) {
  return std::visit(
      [](const auto& v) -> std::size_t {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::nullptr_t> || std::is_same_v<T, bool>) {
          return 1;
        } else if constexpr (std::is_same_v<T, std::string>) {
          return v.size() + 1;
        } else if constexpr (std::is_same_v<T, ValueArray>) {
          std::size_t size = 0;
          for (const auto& element : v) size += storageSize(element);
          return size;
        } else if constexpr (std::is_same_v<T, ValueMap>) {
          return storageSize(v);
        } else {
          return 8;
        }
      },
      value.storage());
}

std::size_t storageSize(const ValueMap& fields) {
  std::size_t size = 0;
  for (const auto& [key, value] : fields) size += key.size() + 1 + storageSize(value);
  return size;
}

// Each byte that is not a continuation byte starts a code point worth one unit. A lead byte of
// 0xF0 or above starts a code point beyond the BMP, which needs a surrogate pair, so it counts one
// more. "é" is 1 unit and "😀" is 2. The count holds for input that passes isValidUtf8.
std::size_t utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) units += 1;  // a lead byte starts one code point
    if (byte >= 0xF0) units += 1;           // outside the BMP: a surrogate pair
  }
  return units;
}

bool isValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const std::size_t length = utf8SequenceLength(lead);
    if (length == 0 || i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    if (length >= 3) {
      const auto second = static_cast<unsigned char>(bytes[i + 1]);
      if (lead == 0xE0 && second < 0xA0) return false;   // overlong
      if (lead == 0xED && second >= 0xA0) return false;  // surrogate
      if (lead == 0xF0 && second < 0x90) return false;   // overlong
      if (lead == 0xF4 && second >= 0x90) return false;  // above U+10FFFF
    }
    i += length;
  }
  return true;
}

}  // namespace nusakerja::documents
