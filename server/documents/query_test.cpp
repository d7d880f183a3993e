/*
 * Tests query parsing, matching, ordering and the canonical key against seven "lowongan" documents
 * whose fields mix value types on purpose. Each table case parses a JSON query under an empty
 * parent and compares the ids applyQuery returns, in delivered order. Refusal cases must throw
 * ApiError with InvalidArgument. The key test compares the canonicalKey texts of equivalent and of
 * different queries.
 */
#include "query.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "api_error.h"

namespace nusakerja::documents {
namespace {

using nlohmann::json;

// Builds a document at "lowongan/<id>" from typed JSON fields, leaving the two remaining members
// value-initialised.
Document doc(const std::string& id, const char* fields) {
  return {ResourcePath::parse("lowongan/" + id), decodeFields(json::parse(fields)), {}, {}};
}

// aktif is boolean true, text "true", false or integer 1; gaji is integer 5, double 5.0, double
// 2.5, text "7" or a timestamp, and e has no gaji; mode is WFH, WFO, null or absent; only e has
// the nested info.kota.
std::vector<Document> fixture() {
  return {
      doc("a",
          R"({"aktif":{"booleanValue":true},"gaji":{"integerValue":"5"},"mode":{"stringValue":"WFH"}})"),
      doc("b", R"({"aktif":{"stringValue":"true"},"gaji":{"doubleValue":5.0}})"),
      doc("c",
          R"({"aktif":{"booleanValue":true},"gaji":{"doubleValue":2.5},"mode":{"stringValue":"WFO"}})"),
      doc("d", R"({"aktif":{"booleanValue":false},"gaji":{"stringValue":"7"}})"),
      doc("e",
          R"({"aktif":{"booleanValue":true},"mode":{"stringValue":"WFH"},"info":{"mapValue":{"fields":{"kota":{"stringValue":"Bandung"}}}}})"),
      doc("f",
          R"({"aktif":{"booleanValue":true},"gaji":{"integerValue":"5"},"mode":{"nullValue":null}})"),
      doc("g",
          R"({"aktif":{"integerValue":"1"},"gaji":{"timestampValue":"2026-01-01T00:00:00Z"}})"),
  };
}

// Each call builds a fresh fixture, so the cases cannot affect one another.
std::vector<std::string> idsOf(const Query& query) {
  std::vector<std::string> ids;
  for (const auto& document : applyQuery(query, fixture())) ids.push_back(document.path.id());
  return ids;
}

Query parse(const char* structuredQuery) {
  return parseStructuredQuery(json::parse(structuredQuery), ResourcePath());
}

// In the ascending gaji case, c (2.5) comes first. Then a, b and f tie on 5, because integer 5
// equals double 5.0, and are ordered by name. Then come g's timestamp and d's text "7". e has no
// gaji and is left out. The descending case reverses everything, ties included, unless __name__
// ASCENDING is given explicitly, which gives a, b, f.
TEST(QueryMatching, TableOfFiltersOrdersAndLimits) {
  struct Case {
    const char* name;
    const char* query;
    std::vector<std::string> ids;
  };
  // In the "filter, order and limit" case, aktif true keeps a, c, e and f. Ordering by mode puts f
  // (null) first, then a and e (both WFH, by name), then c (WFO). The limit of 2 leaves f and a.
  // The "limit as Int32Value" case exercises the {"value": n} form.
  const Case cases[] = {
      {"no filter: document id order",
       R"({"from":[{"collectionId":"lowongan"}]})",
       {"a", "b", "c", "d", "e", "f", "g"}},
      {"boolean true never matches text or integer",
       R"({"from":[{"collectionId":"lowongan"}],"where":{"fieldFilter":{"field":{"fieldPath":"aktif"},"op":"EQUAL","value":{"booleanValue":true}}}})",
       {"a", "c", "e", "f"}},
      {"text \"true\" matches only text",
       R"({"from":[{"collectionId":"lowongan"}],"where":{"fieldFilter":{"field":{"fieldPath":"aktif"},"op":"EQUAL","value":{"stringValue":"true"}}}})",
       {"b"}},
      {"integer 5 equals double 5.0 but not text \"7\"",
       R"({"from":[{"collectionId":"lowongan"}],"where":{"fieldFilter":{"field":{"fieldPath":"gaji"},"op":"EQUAL","value":{"integerValue":"5"}}}})",
       {"a", "b", "f"}},
      {"null matches only null",
       R"({"from":[{"collectionId":"lowongan"}],"where":{"fieldFilter":{"field":{"fieldPath":"mode"},"op":"EQUAL","value":{"nullValue":null}}}})",
       {"f"}},
      {"composite AND",
       R"({"from":[{"collectionId":"lowongan"}],"where":{"compositeFilter":{"op":"AND","filters":[
          {"fieldFilter":{"field":{"fieldPath":"aktif"},"op":"EQUAL","value":{"booleanValue":true}}},
          {"fieldFilter":{"field":{"fieldPath":"mode"},"op":"EQUAL","value":{"stringValue":"WFH"}}}]}}})",
       {"a", "e"}},
      {"nested field path",
       R"({"from":[{"collectionId":"lowongan"}],"where":{"fieldFilter":{"field":{"fieldPath":"info.kota"},"op":"EQUAL","value":{"stringValue":"Bandung"}}}})",
       {"e"}},
      {"ascending order leaves out documents without the field; types order "
       "null<number<timestamp<string",
       R"({"from":[{"collectionId":"lowongan"}],"orderBy":[{"field":{"fieldPath":"gaji"},"direction":"ASCENDING"}]})",
       {"c", "a", "b", "f", "g", "d"}},
      {"descending order breaks ties by name descending",
       R"({"from":[{"collectionId":"lowongan"}],"orderBy":[{"field":{"fieldPath":"gaji"},"direction":"DESCENDING"}]})",
       {"d", "g", "f", "b", "a", "c"}},
      {"explicit ascending name tie-break with a descending order",
       R"({"from":[{"collectionId":"lowongan"}],"orderBy":[{"field":{"fieldPath":"gaji"},"direction":"DESCENDING"},{"field":{"fieldPath":"__name__"},"direction":"ASCENDING"}]})",
       {"d", "g", "a", "b", "f", "c"}},
      {"order by name descending",
       R"({"from":[{"collectionId":"lowongan"}],"orderBy":[{"field":{"fieldPath":"__name__"},"direction":"DESCENDING"}],"limit":2})",
       {"g", "f"}},
      {"filter, order and limit",
       R"({"from":[{"collectionId":"lowongan"}],"where":{"fieldFilter":{"field":{"fieldPath":"aktif"},"op":"EQUAL","value":{"booleanValue":true}}},"orderBy":[{"field":{"fieldPath":"mode"}}],"limit":2})",
       {"f", "a"}},
      {"limit 0", R"({"from":[{"collectionId":"lowongan"}],"limit":0})", {}},
      {"limit as Int32Value",
       R"({"from":[{"collectionId":"lowongan"}],"limit":{"value":1}})",
       {"a"}},
  };
  // The case name goes with each failure, and EXPECT_EQ lets the loop go on through the remaining
  // cases.
  for (const auto& c : cases) EXPECT_EQ(idsOf(parse(c.query)), c.ids) << c.name;
}

TEST(QueryParsing, SubcollectionUnderParentDocument) {
  const Query query = parseStructuredQuery(
      json::parse(
          R"({"from":[{"collectionId":"chunks"}],"orderBy":[{"field":{"fieldPath":"seq"}}]})"),
      ResourcePath::parse("perpustakaan/b1/pdfFiles/v1"));
  // A four-segment parent document plus the collection id gives a five-segment collection path.
  EXPECT_EQ(query.collection.text(), "perpustakaan/b1/pdfFiles/v1/chunks");
}

TEST(QueryParsing, UnsupportedOrMalformedQueriesAreRefused) {
  // Each input is refused by a different check: not an object, no "from", several or empty "from"
  // entries, a collection group, a bad collection id, an unsupported operator or filter kind, a
  // missing value, a malformed field path, two order fields, an unknown direction, a negative or
  // text limit, and unsupported keys.
  const char* cases[] = {
      R"([])",
      R"({})",
      R"({"from":[]})",
      R"({"from":[{"collectionId":"a"},{"collectionId":"b"}]})",
      R"({"from":[{"collectionId":"a","allDescendants":true}]})",
      R"({"from":[{"collectionId":""}]})",
      R"({"from":[{"collectionId":".."}]})",
      R"({"from":[{"collectionId":"a/b"}]})",
      R"({"from":[{"collectionId":"a"}],"where":{"fieldFilter":{"field":{"fieldPath":"x"},"op":"LESS_THAN","value":{"integerValue":"1"}}}})",
      R"({"from":[{"collectionId":"a"}],"where":{"compositeFilter":{"op":"OR","filters":[]}}})",
      R"({"from":[{"collectionId":"a"}],"where":{"unaryFilter":{"op":"IS_NULL","field":{"fieldPath":"x"}}}})",
      R"({"from":[{"collectionId":"a"}],"where":{"fieldFilter":{"field":{"fieldPath":"x"},"op":"EQUAL"}}})",
      R"({"from":[{"collectionId":"a"}],"where":{"fieldFilter":{"field":{"fieldPath":"x."},"op":"EQUAL","value":{"nullValue":null}}}})",
      R"({"from":[{"collectionId":"a"}],"orderBy":[{"field":{"fieldPath":"x"}},{"field":{"fieldPath":"y"}}]})",
      R"({"from":[{"collectionId":"a"}],"orderBy":[{"field":{"fieldPath":"x"},"direction":"UP"}]})",
      R"({"from":[{"collectionId":"a"}],"limit":-1})",
      R"({"from":[{"collectionId":"a"}],"limit":"5"})",
      R"({"from":[{"collectionId":"a"}],"offset":3})",
      R"({"from":[{"collectionId":"a"}],"startAt":{}})",
  };
  for (const char* text : cases) {
    try {
      parse(text);
      // Reached only if parse returned, so each accepted input is reported by its text.
      ADD_FAILURE() << "accepted " << text;
    } catch (const ApiError& error) {
      // Only ApiError is caught; any other exception type escapes and gtest reports the test as
      // failed.
      EXPECT_EQ(error.code(), ErrorCode::InvalidArgument) << text;
    }
  }
  // The parent of a subcollection must be a document.
  EXPECT_THROW(parseStructuredQuery(json::parse(R"({"from":[{"collectionId":"x"}]})"),
                                    ResourcePath::parse("lowongan")),
               ApiError);
}

TEST(QueryKey, EqualQueriesShareAKeyAndDifferentOnesDoNot) {
  const Query a = parse(
      R"({"from":[{"collectionId":"lowongan"}],"where":{"compositeFilter":{"op":"AND","filters":[
      {"fieldFilter":{"field":{"fieldPath":"aktif"},"op":"EQUAL","value":{"booleanValue":true}}},
      {"fieldFilter":{"field":{"fieldPath":"mode"},"op":"EQUAL","value":{"stringValue":"WFH"}}}]}}})");
  const Query b = parse(
      R"({"from":[{"collectionId":"lowongan"}],"where":{"compositeFilter":{"op":"AND","filters":[
      {"fieldFilter":{"field":{"fieldPath":"mode"},"op":"EQUAL","value":{"stringValue":"WFH"}}},
      {"fieldFilter":{"field":{"fieldPath":"aktif"},"op":"EQUAL","value":{"booleanValue":true}}}]}}})");
  const Query c = parse(R"({"from":[{"collectionId":"lowongan"}],"where":{
      "fieldFilter":{"field":{"fieldPath":"aktif"},"op":"EQUAL","value":{"stringValue":"true"}}}})");
  const Query d = parse(R"({"from":[{"collectionId":"lowongan"}],"where":{
      "fieldFilter":{"field":{"fieldPath":"aktif"},"op":"EQUAL","value":{"booleanValue":true}}}})");
  // a and b differ only in the order of their AND filters, which canonicalKey sorts.
  EXPECT_EQ(a.canonicalKey(), b.canonicalKey());
  // Same path and operator, but a text value versus a boolean value must give different keys.
  EXPECT_NE(c.canonicalKey(), d.canonicalKey());
  // Two filters versus one filter must give different keys.
  EXPECT_NE(a.canonicalKey(), d.canonicalKey());
}

}  // namespace
}  // namespace nusakerja::documents
