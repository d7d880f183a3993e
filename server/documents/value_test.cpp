/*
 * Checks the value module through its public functions: REST JSON decoding and re-encoding,
 * refusal of malformed input with InvalidArgument, Firestore's cross-type order and query
 * equality, storage-size counting, and the UTF-8 and UTF-16 helpers. Each test runs literal cases
 * through value.h and compares them with expected results. A change to the canonical encoding, the
 * ordering or the size rules therefore fails here.
 */
#include "value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "api_error.h"

namespace nusakerja::documents {
namespace {

using nlohmann::json;

// Every case is already in the form encodeValue writes, so decoding and then encoding it must give
// back the identical JSON. The cases include integer extremes as strings, the three non-finite
// doubles as strings, timestamps at both range ends with 0, 3, 6 and 9 fraction digits, an empty
// array written without "values", and nested maps.
TEST(ValueEncoding, CanonicalValuesRoundTripUnchanged) {
  const char* cases[] = {
      R"({"nullValue":null})",
      R"({"booleanValue":true})",
      R"({"booleanValue":false})",
      R"({"integerValue":"0"})",
      R"({"integerValue":"-9223372036854775808"})",
      R"({"integerValue":"9223372036854775807"})",
      R"({"doubleValue":1.5})",
      R"({"doubleValue":-0.1})",
      R"({"doubleValue":"NaN"})",
      R"({"doubleValue":"Infinity"})",
      R"({"doubleValue":"-Infinity"})",
      R"({"timestampValue":"2026-01-02T03:04:05Z"})",
      R"({"timestampValue":"2026-01-02T03:04:05.123Z"})",
      R"({"timestampValue":"2026-01-02T03:04:05.123456Z"})",
      R"({"timestampValue":"2026-01-02T03:04:05.123456789Z"})",
      R"({"timestampValue":"0001-01-01T00:00:00Z"})",
      R"({"timestampValue":"1969-12-31T23:59:59.999999Z"})",
      R"({"timestampValue":"9999-12-31T23:59:59.999999999Z"})",
      R"({"stringValue":""})",
      R"({"stringValue":"Lowongan WFH — Jakarta 😀"})",
      R"({"arrayValue":{}})",
      R"({"arrayValue":{"values":[{"stringValue":"a"},{"integerValue":"1"},{"nullValue":null}]}})",
      R"({"mapValue":{"fields":{}}})",
      R"({"mapValue":{"fields":{"a":{"mapValue":{"fields":{"b":{"arrayValue":{"values":[{"booleanValue":true}]}}}}},"z":{"doubleValue":2.0}}}})",
  };
  for (const char* text : cases) {
    const json input = json::parse(text);
    // Parsed json objects are compared rather than text, so key order and spacing in the literals
    // do not matter.
    EXPECT_EQ(encodeValue(decodeValue(input)), input) << text;
  }
}

// Each input is accepted but re-encoded differently. For example, "10:04:05+07:00" is shifted back
// seven hours to "03:04:05Z", and ".1" is padded to ".100". An all-zero fraction is dropped, and
// lowercase "t" and "z" are accepted.
TEST(ValueEncoding, AcceptedVariantsBecomeCanonical) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"integerValue":42})", R"({"integerValue":"42"})"},
      {R"({"doubleValue":3})", R"({"doubleValue":3.0})"},
      {R"({"nullValue":"NULL_VALUE"})", R"({"nullValue":null})"},
      {R"({"timestampValue":"2026-01-02T10:04:05+07:00"})",
       R"({"timestampValue":"2026-01-02T03:04:05Z"})"},
      {R"({"timestampValue":"2026-01-02t03:04:05.1z"})",
       R"({"timestampValue":"2026-01-02T03:04:05.100Z"})"},
      {R"({"timestampValue":"2026-01-02T03:04:05.000000Z"})",
       R"({"timestampValue":"2026-01-02T03:04:05Z"})"},
      {R"({"mapValue":{}})", R"({"mapValue":{"fields":{}}})"},
      {R"({"arrayValue":{"values":[]}})", R"({"arrayValue":{}})"},
  };
  for (const auto& [input, canonical] : cases) {
    EXPECT_EQ(encodeValue(decodeValue(json::parse(input))), json::parse(canonical)) << input;
  }
}

// Each input must throw ApiError with InvalidArgument. The cases include a bare string, two value
// kinds at once, a wrong JSON type per kind, an integer one past the int64 maximum, February 30, a
// missing zone, ten fraction digits, year 0000, bytes and reference values, and an empty or
// "__name__" field name.
TEST(ValueEncoding, MalformedValuesAreRefused) {
  const char* cases[] = {
      R"("text")",
      R"({})",
      R"({"stringValue":"a","integerValue":"1"})",
      R"({"stringValue":5})",
      R"({"booleanValue":"true"})",
      R"({"integerValue":"12abc"})",
      R"({"integerValue":""})",
      R"({"integerValue":"9223372036854775808"})",
      R"({"integerValue":18446744073709551615})",
      R"({"integerValue":1.5})",
      R"({"doubleValue":"1.5"})",
      R"({"timestampValue":"2026-02-30T00:00:00Z"})",
      R"({"timestampValue":"2026-01-02 03:04:05Z"})",
      R"({"timestampValue":"2026-01-02T03:04:05"})",
      R"({"timestampValue":"2026-01-02T03:04:05.1234567890Z"})",
      R"({"timestampValue":"0000-12-31T23:59:59Z"})",
      R"({"timestampValue":1700000000})",
      R"({"bytesValue":"AAA="})",
      R"({"referenceValue":"projects/p/databases/(default)/documents/a/b"})",
      R"({"arrayValue":{"values":{}}})",
      R"({"arrayValue":{"other":[]}})",
      R"({"mapValue":{"fields":[]}})",
      R"({"mapValue":{"fields":{"":{"nullValue":null}}}})",
      R"({"mapValue":{"fields":{"__name__":{"nullValue":null}}}})",
  };
  for (const char* text : cases) {
    // ADD_FAILURE records an accepted case without stopping the loop. Any exception other than
    // ApiError escapes and fails the whole test.
    try {
      decodeValue(json::parse(text));
      ADD_FAILURE() << "accepted " << text;
    } catch (const ApiError& error) {
      EXPECT_EQ(error.code(), ErrorCode::InvalidArgument) << text;
    }
  }
}

TEST(ValueEncoding, NestingDeeperThanTwentyLevelsIsRefused) {
  json value = {{"nullValue", nullptr}};
  // Each turn wraps the previous value in one more arrayValue. This leaves 25 array levels around
  // the null, past the twenty-level limit the test name gives.
  for (int depth = 0; depth < 25; ++depth) value = {{"arrayValue", {{"values", {value}}}}};
  EXPECT_THROW(decodeValue(value), ApiError);
}

TEST(ValueEncoding, ErrorsNameTheOffendingField) {
  try {
    // The valid "judul" field must not mask the bad one. The message must carry the nested path
    // "fields.gaji" built from the default `where`.
    decodeFields(json::parse(R"({"judul":{"stringValue":"a"},"gaji":{"integerValue":"x"}})"));
    FAIL();
  } catch (const ApiError& error) {
    EXPECT_NE(std::string(error.what()).find("fields.gaji"), std::string::npos) << error.what();
  }
}

// Index order is the expected order. Notable cases: NaN sorts below negative infinity, the int64
// minimum falls between negative infinity and -1.5, "A" < "a" < "ab" by bytes, arrays compare
// element by element before length ([1] < [1,"x"] < [2]), and map keys decide before values ({a:2}
// < {b:0}).
TEST(ValueOrder, TypesAndValuesFollowFirestoreOrder) {
  // Strictly ascending.
  const std::vector<Value> ascending = {
      Value(nullptr),
      Value(false),
      Value(true),
      Value(std::numeric_limits<double>::quiet_NaN()),
      Value(-std::numeric_limits<double>::infinity()),
      Value(std::int64_t{-9223372036854775807LL - 1}),
      Value(-1.5),
      Value(std::int64_t{-1}),
      Value(0.5),
      Value(std::int64_t{1}),
      Value(1.25),
      Value(std::int64_t{9007199254740993LL}),  // 2^53 + 1: above the nearest double
      Value(9007199254740994.0),
      Value(std::numeric_limits<double>::infinity()),
      Value(Timestamp{-1, 0}),
      Value(Timestamp{0, 0}),
      Value(Timestamp{0, 1}),
      Value(""),
      Value("A"),
      Value("a"),
      Value("ab"),
      Value("é"),  // UTF-8 bytes C3 A9 sort after ASCII
      Value(ValueArray{}),
      Value(ValueArray{Value(std::int64_t{1})}),
      Value(ValueArray{Value(std::int64_t{1}), Value("x")}),
      Value(ValueArray{Value(std::int64_t{2})}),
      Value(ValueMap{}),
      Value(ValueMap{{"a", Value(std::int64_t{1})}}),
      Value(ValueMap{{"a", Value(std::int64_t{2})}}),
      Value(ValueMap{{"b", Value(std::int64_t{0})}}),
  };
  // Every ordered pair is compared, including each value with itself, so both directions and the
  // equal case are checked.
  for (std::size_t i = 0; i < ascending.size(); ++i) {
    for (std::size_t j = 0; j < ascending.size(); ++j) {
      const auto order = compareValues(ascending[i], ascending[j]);
      const int expected = i < j ? -1 : (i > j ? 1 : 0);
      // Only the sign of the weak_ordering is compared, mapped to -1, 0 or 1 like the expected
      // value.
      const int actual = order < 0 ? -1 : (order > 0 ? 1 : 0);
      EXPECT_EQ(actual, expected) << "values " << i << " and " << j;
    }
  }
}

TEST(ValueEquality, IsTypeStrictButNumbersCompareByValue) {
  struct Case {
    Value a;
    Value b;
    bool equal;
  };
  // Types must match except that integers and doubles compare by value. So 1 equals 1.0, 0.0
  // equals -0.0, and a map with 2 equals one with 2.0. True is not 1, 0 and "" are not null, NaN
  // is not equal to itself, and a 1000-nanosecond difference in a timestamp counts.
  const Case cases[] = {
      {Value(true), Value("true"), false},
      {Value(true), Value(std::int64_t{1}), false},
      {Value(std::int64_t{1}), Value(1.0), true},
      {Value(0.0), Value(-0.0), true},
      {Value(std::int64_t{0}), Value(nullptr), false},
      {Value(""), Value(nullptr), false},
      {Value(std::numeric_limits<double>::quiet_NaN()),
       Value(std::numeric_limits<double>::quiet_NaN()), false},
      {Value(ValueArray{Value("a")}), Value(ValueArray{Value("a")}), true},
      {Value(ValueMap{{"x", Value(std::int64_t{2})}}), Value(ValueMap{{"x", Value(2.0)}}), true},
      {Value(Timestamp{5, 0}), Value(Timestamp{5, 1000}), false},
  };
  // On failure the REST encoding of the first operand is printed.
  for (const auto& c : cases) EXPECT_EQ(equalValues(c.a, c.b), c.equal) << encodeValue(c.a);
}

TEST(ValueSize, CountsAsFirestoreDoes) {
  // Field names count as bytes + 1 ("judul" 5 + 1 = 6), as does "abc" (3 + 1 = 4). In "tags", "x"
  // counts 2 and null counts 1. In "meta", key "at" counts 3 and the timestamp counts 8.
  const ValueMap fields = {
      {"judul", Value("abc")},                                    // 6 + 4
      {"aktif", Value(true)},                                     // 6 + 1
      {"gaji", Value(std::int64_t{5})},                           // 5 + 8
      {"tags", Value(ValueArray{Value("x"), Value(nullptr)})},    // 5 + 2 + 1
      {"meta", Value(ValueMap{{"at", Value(Timestamp{1, 0})}})},  // 5 + 3 + 8
  };
  // The sum is 10 + 7 + 13 + 8 + 16 = 54.
  EXPECT_EQ(storageSize(fields), 10u + 7u + 13u + 8u + 16u);
}

TEST(Utf16Length, CountsCodeUnits) {
  EXPECT_EQ(utf16Length(""), 0u);
  EXPECT_EQ(utf16Length("abc"), 3u);
  // "é" and "—" lie in the Basic Multilingual Plane and take one code unit each. The emoji lies
  // above it and takes a surrogate pair, so "a😀b" is 1 + 2 + 1 = 4.
  EXPECT_EQ(utf16Length("é"), 1u);
  EXPECT_EQ(utf16Length("—"), 1u);
  EXPECT_EQ(utf16Length("😀"), 2u);
  EXPECT_EQ(utf16Length("a😀b"), 4u);
}

TEST(Utf8Validity, RejectsMalformedSequences) {
  EXPECT_TRUE(isValidUtf8("Jakarta é — 😀"));
  // A two-byte lead byte with no continuation byte after it.
  EXPECT_FALSE(isValidUtf8("\xC3"));
  EXPECT_FALSE(isValidUtf8("\xC0\xAF"));          // overlong '/'
  EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(isValidUtf8("\xF4\x90\x80\x80"));  // above U+10FFFF
}

}  // namespace
}  // namespace nusakerja::documents
