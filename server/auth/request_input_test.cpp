/*
 * Unit tests for the request input helpers: decoding and encoding of form text, query parameter
 * lookup, form and JSON body parsing, and typed field access through Fields, with each malformed
 * input expected to throw AuthError.
 */
#include "request_input.h"

#include <gtest/gtest.h>

#include "auth_error.h"

namespace nusakerja::auth {
namespace {

using nlohmann::json;

TEST(RequestInput, DecodesPercentEscapesAndPlus) {
  struct Case {
    const char* text;
    std::optional<std::string> decoded;
  };
  // Each broken escape (a lone '%', a single hex digit, or non-hex digits) must yield nullopt
  // rather than partial text; the last case checks that an escaped zero byte stays inside the
  // string and does not end it.
  const Case cases[] = {
      {"a%2Bb+c", "a+b c"},
      {"%41%62", "Ab"},
      {"%", std::nullopt},
      {"%4", std::nullopt},
      {"%zz", std::nullopt},
      {"", ""},
      {"%00x", std::string("\0x", 2)},
  };
  for (const auto& c : cases) EXPECT_EQ(formDecode(c.text), c.decoded) << c.text;
  EXPECT_EQ(percentEncode("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
}

TEST(RequestInput, FindsTheFirstQueryParameter) {
  EXPECT_EQ(queryParameter("key=abc&x=1", "key"), "abc");
  EXPECT_EQ(queryParameter("x=1&key=a%20b&key=second", "key"), "a b");
  // Names are matched whole: a parameter whose name only starts or ends with "key" does not count,
  // and a bare name with no '=' reads as an empty value.
  EXPECT_EQ(queryParameter("keyx=1&xkey=2", "key"), std::nullopt);
  EXPECT_EQ(queryParameter("key", "key"), "");
  EXPECT_EQ(queryParameter("", "key"), std::nullopt);
}

TEST(RequestInput, ParsesFormBodies) {
  const json form = parseFormBody("grant_type=refresh_token&refresh_token=a%2Bb%3D&grant_type=x");
  EXPECT_EQ(form["grant_type"], "refresh_token");
  EXPECT_EQ(form["refresh_token"], "a+b=");
  EXPECT_THROW(parseFormBody("a=%zz"), AuthError);
}

TEST(RequestInput, AcceptsOnlyJsonObjects) {
  EXPECT_EQ(parseJsonBody(""), json::object());
  EXPECT_EQ(parseJsonBody(R"({"a":1})")["a"], 1);
  // Rejected here are JSON that is not an object, truncated or incomplete JSON, and an object
  // whose string holds a byte that is not valid UTF-8.
  for (const char* bad : {"[]", "\"text\"", "{", "{\"a\":}", "nul", "{\"a\":\"\xff\"}"}) {
    EXPECT_THROW(parseJsonBody(bad), AuthError) << bad;
  }
  try {
    // One byte over kMaxBodyBytes and all spaces, so the size check rather than the parser must
    // reject it, with status 413.
    parseJsonBody(std::string(kMaxBodyBytes + 1, ' '));
    FAIL() << "oversized body accepted";
  } catch (const AuthError& error) {
    EXPECT_EQ(error.status(), 413u);
  }
}

TEST(RequestInput, ReadsTypedFieldsWithLimits) {
  const json body = {{"s", "abc"}, {"n", 5}, {"b", true}, {"z", nullptr}, {"l", {"X", "Y"}}};
  const Fields fields(body);
  EXPECT_EQ(fields.string("s"), "abc");
  EXPECT_EQ(fields.string("missing"), std::nullopt);
  // A null field reads as absent through string(), yet has() still reports the key as present.
  EXPECT_EQ(fields.string("z"), std::nullopt);
  EXPECT_TRUE(fields.has("z"));
  EXPECT_THROW(fields.string("n"), AuthError);
  EXPECT_THROW(fields.string("s", 2), AuthError);
  EXPECT_EQ(fields.boolean("b"), true);
  EXPECT_THROW(fields.boolean("s"), AuthError);
  EXPECT_EQ(fields.stringList("l"), (std::vector<std::string>{"X", "Y"}));
  EXPECT_THROW(fields.stringList("s"), AuthError);
}

}  // namespace
}  // namespace nusakerja::auth
