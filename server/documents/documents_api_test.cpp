/*
 * Drives DocumentsApi::handle end to end with raw request paths and bodies over a real SQLite
 * file. The tests check REST response shapes, status codes and error statuses, and that refused
 * calls write nothing. Before each test a second store with writer id "seed" writes the active
 * vacancy lowongan/v1 to the same file. Calls use kAni as the identity unless a test passes
 * another.
 */
#include "documents_api.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

namespace nusakerja::documents {
namespace {

using nlohmann::json;

// kBase is the request-path form with the leading /v1/, and kRoot the resource-name form that
// appears in "name" fields of bodies.
const std::string kBase = "/v1/projects/nusakerja-local/databases/(default)/documents";
const std::string kRoot = "projects/nusakerja-local/databases/(default)/documents";
const std::optional<Identity> kAni = Identity{"ani", "ani@contoh.id", 0};

class DocumentsApiTest : public ::testing::Test {
 protected:
  // The directory is named from the test name alone. Any leftover is removed first, so each test
  // starts on a new database file opened by two stores with different writer ids.
  DocumentsApiTest()
      : dir_(std::filesystem::temp_directory_path() /
             ("nusakerja-api-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    store_ = std::make_unique<DocumentStore>(dir_ / "db.sqlite", "test");
    api_ = std::make_unique<DocumentsApi>(*store_, "nusakerja-local");
    seed_ = std::make_unique<DocumentStore>(dir_ / "db.sqlite", "seed");
    Write vacancy;
    vacancy.path = ResourcePath::parse("lowongan/v1");
    vacancy.fields = {{"aktif", Value(true)}, {"judul", Value("AI Trainer")}};
    seed_->commit({vacancy});
  }
  // api_ is released first because it holds a reference to store_. Both stores close before the
  // directory is deleted.
  ~DocumentsApiTest() override {
    api_.reset();
    store_.reset();
    seed_.reset();
    std::filesystem::remove_all(dir_);
  }

  ApiResponse call(const std::string& method, const std::string& path, const std::string& body = "",
                   const std::optional<Identity>& who = kAni) {
    return api_->handle(method, path, body, who);
  }
  // Only meaningful for error answers; it reads error.status from the JSON error body.
  static std::string status(const ApiResponse& response) {
    return json::parse(response.body)["error"]["status"].get<std::string>();
  }

  std::filesystem::path dir_;
  std::unique_ptr<DocumentStore> store_;
  std::unique_ptr<DocumentsApi> api_;
  std::unique_ptr<DocumentStore> seed_;
};

// The percent escapes %28default%29 and v%31 decode to (default) and v1, so the last call reads
// the same seeded document.
TEST_F(DocumentsApiTest, GetAnswersTheDocumentInRestShape) {
  const auto response = call("GET", kBase + "/lowongan/v1");
  ASSERT_EQ(response.status, 200u) << response.body;
  const json document = json::parse(response.body);
  EXPECT_EQ(document["name"], kRoot + "/lowongan/v1");
  EXPECT_EQ(document["fields"]["judul"], json({{"stringValue", "AI Trainer"}}));
  EXPECT_TRUE(document["createTime"].is_string());
  EXPECT_TRUE(document["updateTime"].is_string());

  const auto missing = call("GET", kBase + "/lowongan/none");
  EXPECT_EQ(missing.status, 404u);
  EXPECT_EQ(status(missing), "NOT_FOUND");
  // Percent-escaped resource names are read like plain ones.
  EXPECT_EQ(
      call("GET", "/v1/projects/nusakerja-local/databases/%28default%29/documents/lowongan/v%31")
          .status,
      200u);
}

// Every case must fail with a non-empty message, and the unchanged lastChange shows none of them
// wrote. The same runQuery body goes with every call, so the ":runQuery" case fails on its
// collection parent, not on its body. Project and database mismatches are NOT_FOUND, while
// malformed document paths are INVALID_ARGUMENT.
TEST_F(DocumentsApiTest, PathTricksAreClearErrors) {
  struct Case {
    std::string method;
    std::string path;
    unsigned status;
  };
  const Case cases[] = {
      {"GET", kBase + "/lowongan", 400},              // odd length: a collection
      {"GET", kBase + "/lowongan/v1/komentar", 400},  // odd length
      {"GET", kBase + "/lowongan//v1", 400},          // empty segment
      {"GET", kBase + "/lowongan/v1/", 400},          // trailing slash
      {"GET", kBase + "/../lowongan/v1", 400},        // ..
      {"GET", kBase + "/lowongan/..", 400},
      {"GET", kBase + "/lowongan/%2E%2E", 400},    // escaped ..
      {"GET", kBase + "/lowongan/a%2Fb", 400},     // escaped slash inside an id
      {"GET", kBase + "/lowongan/%ZZ", 400},       // malformed escape
      {"GET", kBase + "/lowongan/%00", 400},       // NUL
      {"GET", kBase + "/lowongan/%FF", 400},       // not UTF-8
      {"GET", kBase + "/lowongan/__name__", 400},  // reserved id
      {"GET", kBase, 400},                         // the root is no document
      {"GET", "/v1/projects/other/databases/(default)/documents/lowongan/v1", 404},
      {"GET", "/v1/projects/nusakerja-local/databases/db2/documents/lowongan/v1", 404},
      {"GET", "/v1/projects/nusakerja-local", 404},
      {"DELETE", kBase + "/lowongan/v1", 404},
      {"POST", kBase + "/lowongan/v1", 404},
      {"POST", kBase + "/lowongan:runQuery", 400},  // parent must be a document
      {"POST", kBase + "/lowongan/v1:commit", 404},
  };
  const auto changesBefore = store_->lastChange();
  for (const auto& c : cases) {
    const auto response =
        call(c.method, c.path, R"({"structuredQuery":{"from":[{"collectionId":"x"}]}})");
    EXPECT_EQ(response.status, c.status) << c.method << " " << c.path << ": " << response.body;
    const json body = json::parse(response.body);
    EXPECT_TRUE(body["error"]["message"].is_string() && !body["error"]["message"].empty());
  }
  EXPECT_EQ(store_->lastChange(), changesBefore);
}

// Each body must give 400 INVALID_ARGUMENT. Examples: a name without the projects/... prefix, the
// untyped field value 5, and an update with a delete. tooMany has 501 writes, one over the 500
// limit, and is refused before any write is parsed.
TEST_F(DocumentsApiTest, BadBodiesAreClearErrorsAndWriteNothing) {
  const std::string user = kRoot + "/users/ani";
  const std::string cases[] = {
      "",
      "{",
      "[]",
      R"({"writes":{}})",
      R"({"writes":[{}]})",
      R"({"writes":[5]})",
      R"({"writes":[{"update":{"name":")" + user + R"(","fields":{"a":5}}}]})",
      R"({"writes":[{"update":{"name":")" + user + R"(","fields":{"a":{"stringValue":1}}}}]})",
      R"({"writes":[{"update":{"name":"users/ani","fields":{}}}]})",
      R"({"writes":[{"update":{"name":")" + kRoot + R"(/users","fields":{}}}]})",
      R"({"writes":[{"update":{"name":")" + kRoot + R"(/users/ani/x/..","fields":{}}}]})",
      R"({"writes":[{"update":{"name":")" + user + R"(","fields":{}},"delete":")" + user +
          R"("}]})",
      R"({"writes":[{"update":{"name":")" + user + R"("},"updateMask":{"fieldPaths":[""]}}]})",
      R"({"writes":[{"update":{"name":")" + user + R"("},"updateMask":{"fieldPaths":"a"}}]})",
      R"({"writes":[{"update":{"name":")" + user + R"("},"currentDocument":{"exists":"yes"}}]})",
      R"({"writes":[{"update":{"name":")" + user +
          R"("},"currentDocument":{"updateTime":"2026-01-01T00:00:00Z"}}]})",
      R"({"writes":[{"update":{"name":")" + user +
          R"("},"updateTransforms":[{"fieldPath":"n","increment":{"integerValue":"1"}}]}]})",
      R"({"writes":[{"update":{"name":")" + user +
          R"("},"updateTransforms":[{"fieldPath":"n","setToServerValue":"NOW"}]}]})",
      R"({"writes":[{"update":{"name":")" + user +
          R"("},"updateTransforms":[{"fieldPath":"n","appendMissingElements":[1]}]}]})",
      R"({"writes":[{"transform":{"document":")" + user + R"("}}]})",
      R"({"writes":[],"transaction":"abc"})",
  };
  for (const auto& body : cases) {
    const auto response = call("POST", kBase + ":commit", body);
    EXPECT_EQ(response.status, 400u) << body << ": " << response.body;
    EXPECT_EQ(status(response), "INVALID_ARGUMENT") << body;
  }
  EXPECT_FALSE(store_->get(ResourcePath::parse("users/ani")));

  std::string tooMany = R"({"writes":[)";
  for (int i = 0; i < 501; ++i) {
    if (i > 0) tooMany += ',';
    tooMany += R"({"update":{"name":")" + user + R"(","fields":{}}})";
  }
  tooMany += "]}";
  EXPECT_EQ(call("POST", kBase + ":commit", tooMany).status, 400u);
  EXPECT_FALSE(store_->get(ResourcePath::parse("users/ani")));
}

// One commit writes the chat summary and a create-only message, both with server-time transforms.
// The message's createdAt transformResult must equal commitTime, and changed must list both
// documents. The message is then found by a createdAt-descending query under chats/ani. The same
// body sent with budi's identity must give 403.
TEST_F(DocumentsApiTest, MemberSendsAChatMessageTheWayTheAppDoes) {
  const std::string body = R"({"writes":[
    {"update":{"name":")" + kRoot +
                           R"(/chats/ani","fields":{
       "uid":{"stringValue":"ani"},"email":{"stringValue":"ani@contoh.id"},
       "lastMessagePreview":{"stringValue":"Halo"},"lastSender":{"stringValue":"member"}}},
     "updateTransforms":[{"fieldPath":"createdAt","setToServerValue":"REQUEST_TIME"},
                         {"fieldPath":"lastMessageAt","setToServerValue":"REQUEST_TIME"}]},
    {"update":{"name":")" + kRoot +
                           R"(/chats/ani/messages/Xy12","fields":{
       "senderUid":{"stringValue":"ani"},"senderRole":{"stringValue":"member"},"text":{"stringValue":"Halo"}}},
     "updateTransforms":[{"fieldPath":"createdAt","setToServerValue":"REQUEST_TIME"}],
     "currentDocument":{"exists":false}}]})";
  const auto response = call("POST", kBase + ":commit", body);
  ASSERT_EQ(response.status, 200u) << response.body;
  const json answer = json::parse(response.body);
  EXPECT_EQ(answer["writeResults"].size(), 2u);
  EXPECT_EQ(answer["writeResults"][1]["transformResults"][0]["timestampValue"],
            answer["commitTime"]);
  EXPECT_EQ(response.changed.size(), 2u);

  const auto query = call("POST", kBase + "/chats/ani:runQuery",
                          R"({"structuredQuery":{"from":[{"collectionId":"messages"}],
                              "orderBy":[{"field":{"fieldPath":"createdAt"},"direction":"DESCENDING"}],"limit":60}})");
  ASSERT_EQ(query.status, 200u) << query.body;
  const json rows = json::parse(query.body);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["document"]["name"], kRoot + "/chats/ani/messages/Xy12");
  EXPECT_TRUE(rows[0]["readTime"].is_string());

  // The same message from another member's token is refused, and nothing is written.
  const std::optional<Identity> budi = Identity{"budi", "budi@contoh.id", 0};
  const auto forged = call("POST", kBase + ":commit", body, budi);
  EXPECT_EQ(forged.status, 403u);
  EXPECT_EQ(status(forged), "PERMISSION_DENIED");
}

// The query has the root as parent and a collection that holds nothing, so the answer is one row
// with readTime and no document.
TEST_F(DocumentsApiTest, EmptyQueryResultCarriesOnlyAReadTime) {
  const auto response = call("POST", kBase + ":runQuery",
                             R"({"structuredQuery":{"from":[{"collectionId":"materi"}]}})");
  ASSERT_EQ(response.status, 200u);
  const json rows = json::parse(response.body);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FALSE(rows[0].contains("document"));
  EXPECT_TRUE(rows[0]["readTime"].is_string());
}

// A call with no identity is refused with 403 PERMISSION_DENIED even for the readable seeded
// vacancy.
TEST_F(DocumentsApiTest, SignedOutCallersAreRefused) {
  const auto response = call("GET", kBase + "/lowongan/v1", "", std::nullopt);
  EXPECT_EQ(response.status, 403u);
  EXPECT_EQ(status(response), "PERMISSION_DENIED");
}

}  // namespace
}  // namespace nusakerja::documents
