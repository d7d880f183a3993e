/*
 * Runs DocumentStore against a real SQLite file in a fresh temporary directory per test. The tests
 * cover full replace versus masked merge, exists preconditions, both transforms, strictly rising
 * commit times, the 1 MiB limit, rollback when a policy refuses, writes in one commit seeing
 * earlier ones, collection listing order, and the change log shared by two store objects on one
 * file. The fixture declares its TempDir before the store, so the directory exists when the
 * database opens. Members are destroyed in reverse order, so the store closes before the directory
 * is deleted.
 */
#include "document_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "api_error.h"

namespace nusakerja::documents {
namespace {

using nlohmann::json;

// Creates an empty directory named from the run's random seed and the current test name, and
// deletes it with everything inside when destroyed.
class TempDir {
 public:
  TempDir() {
    path_ =
        std::filesystem::temp_directory_path() /
        ("nusakerja-store-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removing first clears leftovers from an interrupted run that used the same seed and test
    // name, so no test starts on an old database.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Builds a plain Set write with no mask, no precondition and no transforms, from a path and
// REST-encoded fields; tests add those afterwards on the returned copy.
Write set(const char* path, const char* fields) {
  Write write;
  write.path = ResourcePath::parse(path);
  write.fields = decodeFields(json::parse(fields));
  return write;
}

// Gives JSON null for a missing document, so comparing it with an expected object fails as an
// ordinary mismatch instead of dereferencing an empty optional.
json fieldsOf(DocumentStore& store, const char* path) {
  const auto document = store.get(ResourcePath::parse(path));
  return document ? encodeFields(document->fields) : json();
}

class DocumentStoreTest : public ::testing::Test {
 protected:
  TempDir dir;
  DocumentStore store{dir.path() / "nusakerja.sqlite", "server-1"};
};

// Trace: the document starts as {a:1, m:{x:1,y:2}}. The merge writes {b:2, m:{y:3}} with mask [b,
// m.y, a], giving {b:2, m:{x:1,y:3}}. m.x survives because only m.y is masked, and a is dropped. A
// later unmasked set replaces every field, and createTime stays the same while updateTime moves
// past it.
TEST_F(DocumentStoreTest, SetReplacesAndMergeChangesOnlyMaskedFields) {
  store.commit({set(
      "users/ani",
      R"({"a":{"integerValue":"1"},"m":{"mapValue":{"fields":{"x":{"integerValue":"1"},"y":{"integerValue":"2"}}}}})")});
  const auto created = store.get(ResourcePath::parse("users/ani"))->createTime;

  Write merge =
      set("users/ani",
          R"({"b":{"integerValue":"2"},"m":{"mapValue":{"fields":{"y":{"integerValue":"3"}}}}})");
  merge.mask = std::vector<FieldPath>{
      {"b"}, {"m", "y"}, {"a"}};  // "a" is in the mask but not in fields: removed
  store.commit({merge});
  EXPECT_EQ(
      fieldsOf(store, "users/ani"),
      json::parse(
          R"({"b":{"integerValue":"2"},"m":{"mapValue":{"fields":{"x":{"integerValue":"1"},"y":{"integerValue":"3"}}}}})"));

  store.commit({set("users/ani", R"({"c":{"booleanValue":true}})")});
  EXPECT_EQ(fieldsOf(store, "users/ani"), json::parse(R"({"c":{"booleanValue":true}})"));
  const auto document = store.get(ResourcePath::parse("users/ani"));
  EXPECT_EQ(document->createTime, created);
  EXPECT_GT(document->updateTime, created);
}

// The failing write comes second, so this checks that the first write, already applied inside the
// commit, is gone too, and that the change log stayed at 0.
TEST_F(DocumentStoreTest, UpdateOfMissingDocumentFailsWithNotFoundAndWritesNothing) {
  Write first = set("chats/ani", R"({"lastSender":{"stringValue":"member"}})");
  Write update = set("users/ani", R"({"lastSeenAt":{"nullValue":null}})");
  update.mask = std::vector<FieldPath>{{"lastSeenAt"}};
  update.exists = true;
  try {
    store.commit({first, update});
    FAIL() << "the update of a missing document succeeded";
  } catch (const ApiError& error) {
    EXPECT_EQ(error.code(), ErrorCode::NotFound);
  }
  EXPECT_FALSE(store.get(ResourcePath::parse("chats/ani")));
  EXPECT_FALSE(store.get(ResourcePath::parse("users/ani")));
  EXPECT_EQ(store.lastChange(), 0);
}

// exists=false on a document that is already stored must fail and leave the stored text "a" in
// place.
TEST_F(DocumentStoreTest, CreateOfExistingDocumentFailsWithAlreadyExists) {
  store.commit({set("chats/ani/messages/m1", R"({"text":{"stringValue":"a"}})")});
  Write add = set("chats/ani/messages/m1", R"({"text":{"stringValue":"b"}})");
  add.exists = false;
  try {
    store.commit({add});
    FAIL();
  } catch (const ApiError& error) {
    EXPECT_EQ(error.code(), ErrorCode::AlreadyExists);
  }
  EXPECT_EQ(fieldsOf(store, "chats/ani/messages/m1"),
            json::parse(R"({"text":{"stringValue":"a"}})"));
}

// The empty mask means no field from `fields` changes, so only the transforms touch the document.
// AppendMissing with [p1,p2,p2] on [p1] gives [p1,p2]: p1 is already present and the second p2
// repeats the first. transformResults holds one value per transform, in order, and the ServerTime
// one equals commitTime.
TEST_F(DocumentStoreTest, ServerTimeAndArrayUnionTransforms) {
  store.commit({set(
      "notificationReads/ani",
      R"({"ids":{"arrayValue":{"values":[{"stringValue":"p1"}]}},"lastChatReadAt":{"nullValue":null}})")});

  Write mark;
  mark.path = ResourcePath::parse("notificationReads/ani");
  mark.mask = std::vector<FieldPath>{};
  FieldTransform updated{{"updatedAt"}, FieldTransform::Kind::ServerTime, {}};
  FieldTransform ids{
      {"ids"}, FieldTransform::Kind::AppendMissing, {Value("p1"), Value("p2"), Value("p2")}};
  mark.transforms = {updated, ids};
  const CommitResult result = store.commit({mark});

  const auto document = store.get(mark.path);
  ASSERT_TRUE(document);
  EXPECT_EQ(
      encodeValue(document->fields.at("ids")),
      json::parse(R"({"arrayValue":{"values":[{"stringValue":"p1"},{"stringValue":"p2"}]}})"));
  EXPECT_EQ(*document->fields.at("updatedAt").get<Timestamp>(), result.commitTime);
  EXPECT_TRUE(document->fields.at("lastChatReadAt").is<std::nullptr_t>())
      << "merge kept other fields";
  ASSERT_EQ(result.writeResults.size(), 1u);
  ASSERT_EQ(result.writeResults[0].transformResults.size(), 2u);
  EXPECT_EQ(*result.writeResults[0].transformResults[0].get<Timestamp>(), result.commitTime);

  // A union on a field that is not an array replaces it; on a missing document it creates one.
  Write onText = set("notificationReads/budi", R"({"ids":{"stringValue":"oops"}})");
  store.commit({onText});
  // An empty mask again, so the string "oops" is replaced only by the transform, which yields the
  // array [p9].
  Write union2;
  union2.path = onText.path;
  union2.mask = std::vector<FieldPath>{};
  union2.transforms = {{{"ids"}, FieldTransform::Kind::AppendMissing, {Value("p9")}}};
  store.commit({union2});
  EXPECT_EQ(encodeValue(store.get(onText.path)->fields.at("ids")),
            json::parse(R"({"arrayValue":{"values":[{"stringValue":"p9"}]}})"));
}

// Fifty back-to-back commits on one store, each checked against the one before, starting from a
// default-constructed Timestamp.
TEST_F(DocumentStoreTest, CommitTimesIncreaseStrictly) {
  Timestamp previous;
  for (int i = 0; i < 50; ++i) {
    const auto result = store.commit({set("chats/ani/messages/m", R"({})")});
    EXPECT_GT(result.commitTime, previous);
    previous = result.commitTime;
  }
}

// justFits leaves 200 bytes under 1 MiB for the field name and the rest of the stored row. tooBig
// is a full 1 MiB of payload and so is over the limit. The error text must name "1 MiB", and the
// earlier document keeps its size.
TEST_F(DocumentStoreTest, DocumentsOverOneMebibyteAreRefused) {
  const std::string justFits(1024 * 1024 - 200, 'x');
  const std::string tooBig(1024 * 1024, 'x');
  Write ok;
  ok.path = ResourcePath::parse("materi/m1");
  ok.fields = {{"isi", Value(justFits)}};
  store.commit({ok});
  Write big = ok;
  big.fields = {{"isi", Value(tooBig)}};
  try {
    store.commit({big});
    FAIL();
  } catch (const ApiError& error) {
    EXPECT_EQ(error.code(), ErrorCode::InvalidArgument);
    EXPECT_NE(std::string(error.what()).find("1 MiB"), std::string::npos);
  }
  EXPECT_EQ(store.get(ok.path)->fields.at("isi").get<std::string>()->size(), justFits.size());
}

// The policy refuses only the second write, so users/ani has already passed through the commit
// when the refusal comes, and it must not persist.
TEST_F(DocumentStoreTest, PolicyRefusalRollsBackEarlierWrites) {
  CommitPolicy policy;
  policy.beforeApply = [](const WriteOutcome& outcome) {
    if (outcome.write.path.text() == "lowongan/x")
      throw ApiError(ErrorCode::PermissionDenied, "no");
  };
  EXPECT_THROW(store.commit({set("users/ani", "{}"), set("lowongan/x", "{}")}, policy), ApiError);
  EXPECT_FALSE(store.get(ResourcePath::parse("users/ani")));
}

// The create-only write on users/ani succeeds only because its precondition is checked against the
// state left by the delete earlier in the same commit.
TEST_F(DocumentStoreTest, DeleteRemovesAndLaterWritesInOneCommitSeeEarlierOnes) {
  store.commit({set("users/ani", R"({"a":{"integerValue":"1"}})")});
  Write remove;
  remove.kind = Write::Kind::Delete;
  remove.path = ResourcePath::parse("users/ani");
  Write recreate = set("users/ani", R"({"b":{"integerValue":"2"}})");
  recreate.exists = false;  // sees the delete before it
  store.commit({remove, recreate});
  EXPECT_EQ(fieldsOf(store, "users/ani"), json::parse(R"({"b":{"integerValue":"2"}})"));
}

// Expects A, a, b: uppercase sorts before lowercase. The parent chats/ani, the look-alike
// chats/anita subtree and the nested messages/a/sub/x are all excluded.
TEST_F(DocumentStoreTest, ListIsInIdOrderWithinOneCollectionOnly) {
  store.commit({set("chats/ani/messages/b", "{}"), set("chats/ani/messages/a", "{}"),
                set("chats/ani/messages/A", "{}"), set("chats/ani", "{}"),
                set("chats/anita/messages/z", "{}"), set("chats/ani/messages/a/sub/x", "{}")});
  std::vector<std::string> ids;
  for (const auto& document : store.list(ResourcePath::parse("chats/ani/messages")))
    ids.push_back(document.path.id());
  EXPECT_EQ(ids, (std::vector<std::string>{"A", "a", "b"}));
}

// A second store on the same file, with another writer id, stands in for another process. Its two
// writes appear in commit order and are not own writes. changesAfter takes a strict lower bound,
// so giving the second entry's seq returns only the third.
TEST_F(DocumentStoreTest, ChangeLogTellsOwnWritesFromOtherWriters) {
  DocumentStore admin(dir.path() / "nusakerja.sqlite", "admin-cli");
  store.commit({set("users/ani", "{}")});
  admin.commit({set("chats/ani/messages/r1", "{}"), set("chats/ani", "{}")});
  const auto changes = store.changesAfter(0);
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_TRUE(changes[0].ownWrite);
  EXPECT_EQ(changes[1].path, "chats/ani/messages/r1");
  EXPECT_FALSE(changes[1].ownWrite);
  EXPECT_FALSE(changes[2].ownWrite);
  EXPECT_EQ(store.changesAfter(changes[1].seq).size(), 1u);
  EXPECT_EQ(store.lastChange(), changes[2].seq);
}

}  // namespace
}  // namespace nusakerja::documents
