/*
 * Exercises the listen hub against a real on-disk store in a temporary directory, with a verifier
 * that accepts two fixed tokens and rejects all others. RecordingClient parses each delivered
 * message back into JSON by joining head, shared result and tail, so the tests check the text a
 * client would read. The commit helper writes through the store and passes the changed paths to
 * documentsChanged, as a local commit does. One test writes through a second store on the same
 * database file and relies on pollChanges instead.
 */
#include "listen_hub.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

namespace nusakerja::documents {
namespace {

using nlohmann::json;

const std::string kRoot = "projects/nusakerja-local/databases/(default)/documents";

class RecordingClient : public ListenClient {
 public:
  void deliver(std::vector<Outgoing> messages) override {
    for (auto& message : messages) {
      received.push_back(
          json::parse(message.head + (message.shared ? *message.shared : "") + message.tail));
    }
  }
  void expire() override { expired = true; }

  // Returns what has arrived since the last call and empties the buffer, so each step asserts only
  // its own messages.
  std::vector<json> take() { return std::exchange(received, {}); }
  std::vector<json> received;
  bool expired = false;
};

class ListenHubTest : public ::testing::Test {
 protected:
  // Each test gets its own directory, named after the test and wiped before and after use.
  ListenHubTest()
      : dir_(std::filesystem::temp_directory_path() /
             ("nusakerja-hub-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    store_ = std::make_unique<DocumentStore>(dir_ / "db.sqlite", "server");
    api_ = std::make_unique<DocumentsApi>(*store_, "nusakerja-local");
    hub_ = std::make_unique<ListenHub>(*store_, *api_,
                                       [](std::string_view token) -> std::optional<Identity> {
                                         // The first token expires at 2'000'000'000 seconds, while
                                         // the second has expiry 0, which expireTokens never ends.
                                         if (token == "token-ani")
                                           return Identity{"ani", "ani@contoh.id", 2'000'000'000};
                                         if (token == "token-budi")
                                           return Identity{"budi", "budi@contoh.id", 0};
                                         return std::nullopt;
                                       });
  }
  // Destroys the hub, api and store in reverse order of creation, since each holds a reference to
  // the one created before it, and only then removes the directory.
  ~ListenHubTest() override {
    hub_.reset();
    api_.reset();
    store_.reset();
    std::filesystem::remove_all(dir_);
  }

  std::shared_ptr<RecordingClient> connect(std::uint64_t id, const char* token) {
    auto client = std::make_shared<RecordingClient>();
    hub_->connect(id, client);
    hub_->authenticate(id, token);
    return client;
  }
  void commit(const char* path, ValueMap fields) {
    Write write;
    write.path = ResourcePath::parse(path);
    write.fields = std::move(fields);
    hub_->documentsChanged(store_->commit({write}).changed);
  }
  // A query on the collection lowongan that keeps documents whose aktif field equals the boolean
  // true.
  static json vacancies() {
    return json::parse(R"({"query":{"parent":")" + kRoot + R"(","structuredQuery":{
        "from":[{"collectionId":"lowongan"}],
        "where":{"fieldFilter":{"field":{"fieldPath":"aktif"},"op":"EQUAL","value":{"booleanValue":true}}}}}})");
  }
  static std::vector<std::string> names(const json& snapshot) {
    std::vector<std::string> result;
    for (const auto& document : snapshot["documents"]) result.push_back(document["name"]);
    return result;
  }

  std::filesystem::path dir_;
  std::unique_ptr<DocumentStore> store_;
  std::unique_ptr<DocumentsApi> api_;
  std::unique_ptr<ListenHub> hub_;
};

TEST_F(ListenHubTest, FirstResultThenOneSnapshotPerTouchingCommit) {
  // The document exists before the listen, so the first snapshot already contains it.
  commit("lowongan/a", {{"aktif", Value(true)}});
  auto ani = connect(1, "token-ani");
  EXPECT_EQ(ani->take()[0]["type"], "authOk");

  hub_->listen(1, 7, 100, vacancies());
  auto first = ani->take();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]["type"], "snapshot");
  EXPECT_EQ(first[0]["targetId"], 7);
  EXPECT_EQ(names(first[0]), std::vector<std::string>{kRoot + "/lowongan/a"});

  commit("lowongan/b", {{"aktif", Value(true)}});
  auto second = ani->take();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(names(second[0]),
            (std::vector<std::string>{kRoot + "/lowongan/a", kRoot + "/lowongan/b"}));

  // Writes that leave the result as it was (an unpublished vacancy, another collection) send
  // nothing.
  commit("lowongan/c", {{"aktif", Value("true")}});
  commit("materi/m1", {{"aktif", Value(true)}});
  EXPECT_TRUE(ani->take().empty());

  // After unlisten the group is gone, so later commits on the collection send nothing and
  // groupCount drops to 0.
  hub_->unlisten(1, 7);
  commit("lowongan/d", {{"aktif", Value(true)}});
  EXPECT_TRUE(ani->take().empty());
  EXPECT_EQ(hub_->groupCount(), 0u);
}

// Both connections join one group, yet each still gets its own snapshot carrying its own targetId.
TEST_F(ListenHubTest, ListenersOfOneQueryShareOneResult) {
  auto ani = connect(1, "token-ani");
  auto budi = connect(2, "token-budi");
  hub_->listen(1, 1, 10, vacancies());
  hub_->listen(2, 5, 20, vacancies());
  EXPECT_EQ(hub_->groupCount(), 1u);
  ani->take();
  budi->take();
  commit("lowongan/a", {{"aktif", Value(true)}});
  ASSERT_EQ(ani->take().size(), 1u);
  auto other = budi->take();
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(other[0]["targetId"], 5);
}

// A missing document serializes as null in the document field, and a later commit of it arrives as
// a full snapshot.
TEST_F(ListenHubTest, DocumentTargetsReportMissingDocumentsAsNull) {
  auto ani = connect(1, "token-ani");
  ani->take();
  hub_->listen(1, 8, 1, json{{"document", kRoot + "/users/ani"}});
  auto first = ani->take();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(first[0]["document"].is_null());
  commit("users/ani", {{"email", Value("ani@contoh.id")}});
  auto second = ani->take();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]["document"]["fields"]["email"]["stringValue"], "ani@contoh.id");
}

// Produces three failures: the other member's document is refused, a collection path is rejected
// as a document target, and a from that is not a list is rejected. None of them creates a group,
// so the later commit sends nothing.
TEST_F(ListenHubTest, RefusedOrMalformedTargetsGetOneErrorAndNothingMore) {
  auto ani = connect(1, "token-ani");
  ani->take();
  hub_->listen(1, 3, 1, json{{"document", kRoot + "/users/budi"}});
  hub_->listen(1, 4, 2, json{{"document", kRoot + "/users"}});
  hub_->listen(1, 6, 3, json{{"query", {{"parent", kRoot}, {"structuredQuery", {{"from", 5}}}}}});
  auto errors = ani->take();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0]["type"], "error");
  EXPECT_EQ(errors[0]["targetId"], 3);
  EXPECT_EQ(errors[0]["status"], "PERMISSION_DENIED");
  EXPECT_EQ(errors[1]["status"], "INVALID_ARGUMENT");
  EXPECT_EQ(errors[2]["status"], "INVALID_ARGUMENT");
  commit("users/budi", {{"email", Value("budi@contoh.id")}});
  EXPECT_TRUE(ani->take().empty());
  EXPECT_EQ(hub_->groupCount(), 0u);
}

// Without authenticate the identity is empty, so authorizeTarget refuses the query.
TEST_F(ListenHubTest, UnauthenticatedListenIsRefused) {
  auto client = std::make_shared<RecordingClient>();
  hub_->connect(9, client);
  hub_->listen(9, 1, 1, vacancies());
  auto answer = client->take();
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_EQ(answer[0]["status"], "PERMISSION_DENIED");
}

TEST_F(ListenHubTest, ChangingTheMemberEndsTargetsTheNewMemberMayNotRead) {
  auto client = connect(1, "token-ani");
  hub_->listen(1, 1, 1, json{{"document", kRoot + "/users/ani"}});
  hub_->listen(1, 2, 2, vacancies());
  client->take();
  hub_->authenticate(1, "token-ani");  // renewal by the same member changes nothing
  auto renewed = client->take();
  ASSERT_EQ(renewed.size(), 1u);
  EXPECT_EQ(renewed[0]["type"], "authOk");

  // Switching to the other uid sends authOk and then one error for the first member's document,
  // while the query target passes the recheck.
  hub_->authenticate(1, "token-budi");
  auto switched = client->take();
  ASSERT_EQ(switched.size(), 2u);
  EXPECT_EQ(switched[1]["type"], "error");
  EXPECT_EQ(switched[1]["targetId"], 1);
  commit("lowongan/a", {{"aktif", Value(true)}});
  EXPECT_EQ(client->take().size(), 1u) << "the published target lives on";

  // A token the verifier rejects clears the identity, so authError comes first and the remaining
  // query target is then refused.
  hub_->authenticate(1, "forged");
  auto refused = client->take();
  ASSERT_EQ(refused.size(), 2u);
  EXPECT_EQ(refused[0]["type"], "authError");
  EXPECT_EQ(refused[1]["targetId"], 2);
}

TEST_F(ListenHubTest, OtherProcessesWritesArriveThroughTheChangeLog) {
  auto ani = connect(1, "token-ani");
  hub_->listen(1, 1, 1, json::parse(R"({"query":{"parent":")" + kRoot + R"(/chats/ani",
      "structuredQuery":{"from":[{"collectionId":"messages"}],
      "orderBy":[{"field":{"fieldPath":"createdAt"},"direction":"DESCENDING"}],"limit":60}}})"));
  ani->take();
  // A second store opened on the same file under another name acts as another process, and its
  // commit reaches the hub only through pollChanges.
  DocumentStore admin(dir_ / "db.sqlite", "admin");
  Write reply;
  reply.path = ResourcePath::parse("chats/ani/messages/r1");
  reply.fields = {{"senderRole", Value("admin")}, {"text", Value("Halo dari admin")}};
  reply.transforms = {{{"createdAt"}, FieldTransform::Kind::ServerTime, {}}};
  admin.commit({reply});
  // Nothing arrives before polling because this commit never calls documentsChanged.
  EXPECT_TRUE(ani->take().empty());
  hub_->pollChanges();
  auto update = ani->take();
  ASSERT_EQ(update.size(), 1u);
  EXPECT_EQ(update[0]["documents"][0]["fields"]["text"]["stringValue"], "Halo dari admin");
  // appliedChange_ has moved past the reply, so the second poll finds nothing.
  hub_->pollChanges();
  EXPECT_TRUE(ani->take().empty()) << "a change is handled once";
}

TEST_F(ListenHubTest, ExpiredTokensEndTheConnectionsTargets) {
  auto ani = connect(1, "token-ani");  // expires at 2'000'000'000
  hub_->listen(1, 1, 1, vacancies());
  ani->take();
  // 1'999'999'999 is before the expiry of 2'000'000'000, so nothing happens; at exactly
  // 2'000'000'000 the test expiresAt > now fails and the token expires.
  hub_->expireTokens(1'999'999'999);
  EXPECT_FALSE(ani->expired);
  hub_->expireTokens(2'000'000'000);
  EXPECT_TRUE(ani->expired);
  // The targets were removed at expiry, so the matching commit is not delivered.
  commit("lowongan/a", {{"aktif", Value(true)}});
  EXPECT_TRUE(ani->take().empty());
}

}  // namespace
}  // namespace nusakerja::documents
