/*
 * Exercises content import and replyAsAdmin against a real DocumentStore. Each test gets its own
 * directory under the temp path, named after the test, with a fresh SQLite database. The tests
 * check four things: re-import updates rather than duplicates, invalid content is refused whole
 * with the bad entry named, question banks cannot be reached through the documents API, and
 * replies write the message and the summary together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "admin_commands.h"
#include "api_error.h"
#include "content_import.h"
#include "documents_api.h"
#include "question_bank_store.h"

namespace nusakerja::admin {
namespace {

using nlohmann::json;

class AdminTest : public ::testing::Test {
 protected:
  AdminTest()
      : dir_(std::filesystem::temp_directory_path() /
             ("nusakerja-admin-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    // Clearing first removes anything left from an earlier run of the same test.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    store_ = std::make_unique<documents::DocumentStore>(dir_ / "db.sqlite", "admin");
  }
  ~AdminTest() override {
    // The store is destroyed before its directory is removed, so the database file is closed
    // first.
    store_.reset();
    std::filesystem::remove_all(dir_);
  }

  // Builds one question with four options and the given answer, 1 by default. An answer of 4 is
  // refused in the invalid-content test.
  static json question(const std::string& id, int answer = 1) {
    return {{"id", id},
            {"pertanyaan", "Apa tugas AI trainer?"},
            {"opsi", {"A", "B", "C", "D"}},
            {"jawaban", answer}};
  }

  std::filesystem::path dir_;
  std::unique_ptr<documents::DocumentStore> store_;
};

TEST_F(AdminTest, ImportIsIdempotentByPathAndQuestionId) {
  const json content = {
      {"documents",
       {{{"path", "lowongan/ai-trainer-1"},
         {"fields",
          {{"judul", {{"stringValue", "AI Trainer"}}}, {"aktif", {{"booleanValue", true}}}}}},
        {{"path", "perpustakaan/b1/pdfFiles/v1/chunks/0000"},
         {"fields", {{"seq", {{"integerValue", "0"}}}, {"data", {{"stringValue", "JVBERi0="}}}}}}}},
      {"questionBanks", {{"a1", {question("q1"), question("q2")}}}}};
  const auto summary = importContent(*store_, content.dump());
  EXPECT_EQ(summary.documents, 2u);
  EXPECT_EQ(summary.questions, 2u);
  // The creation time is kept so the re-import below can show the document was updated, not
  // recreated.
  const auto created =
      store_->get(documents::ResourcePath::parse("lowongan/ai-trainer-1"))->createTime;

  json again = content;
  again["documents"][0]["fields"]["judul"]["stringValue"] = "AI Trainer (diperbarui)";
  // The second import's a1 list leaves out q1, changes q2's answer to 3 and adds q3.
  again["questionBanks"]["a1"] = {question("q2", 3), question("q3")};
  importContent(*store_, again.dump());

  // The same path imported twice still gives one document.
  EXPECT_EQ(store_->list(documents::ResourcePath::parse("lowongan")).size(), 1u);
  const auto vacancy = store_->get(documents::ResourcePath::parse("lowongan/ai-trainer-1"));
  EXPECT_EQ(*vacancy->fields.at("judul").get<std::string>(), "AI Trainer (diperbarui)");
  EXPECT_EQ(vacancy->createTime, created);
  QuestionBankStore banks(store_->database());
  const auto questions = banks.questions("a1");
  // The result shows questions are merged by id: q1, missing from the second file, is still
  // stored.
  ASSERT_EQ(questions.size(), 3u) << "q1 stays, q2 is replaced, q3 is added";
  std::map<std::string, json> byId;
  for (const auto& q : questions) byId[q["id"]] = q;
  EXPECT_EQ(byId.count("q1"), 1u);
  EXPECT_EQ(byId["q2"]["jawaban"], 3);
  EXPECT_EQ(byId.count("q3"), 1u);
  EXPECT_EQ(banks.assessments(), std::vector<std::string>{"a1"});
}

TEST_F(AdminTest, InvalidContentIsRefusedWholeWithTheEntryNamed) {
  const json valid = {{"path", "materi/m1"}, {"fields", {{"judul", {{"stringValue", "x"}}}}}};
  struct Case {
    json content;
    std::string mentions;
  };
  // Every case starts with a valid entry, so the checks at the end show that a valid entry is not
  // stored when a later one is bad. The cases are a collection path, a ".." segment, an
  // integerValue that is not a number, a duplicate question id, an answer of 4, a question without
  // "opsi", and an unknown top-level member.
  const Case cases[] = {
      {{{"documents", {valid, {{"path", "materi"}}}}}, "documents[1]"},
      {{{"documents", {valid, {{"path", "materi/../x"}}}}}, "documents[1]"},
      {{{"documents",
         {valid, {{"path", "materi/m2"}, {"fields", {{"n", {{"integerValue", "x"}}}}}}}}},
       "documents[1].fields.n"},
      {{{"documents", {valid}}, {"questionBanks", {{"a1", {question("q1"), question("q1")}}}}},
       "questionBanks.a1[1]"},
      {{{"documents", {valid}}, {"questionBanks", {{"a1", {question("q1", 4)}}}}}, "jawaban"},
      {{{"documents", {valid}}, {"questionBanks", {{"a1", {{{"id", "q"}, {"pertanyaan", "?"}}}}}}},
       "opsi"},
      {{{"documents", {valid}}, {"extra", 1}}, "extra"},
  };
  for (const auto& c : cases) {
    try {
      importContent(*store_, c.content.dump());
      // Reached only when the import did not throw.
      ADD_FAILURE() << "accepted " << c.content.dump();
    } catch (const ApiError& error) {
      // The error text must name the bad entry, for example "documents[1].fields.n".
      EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << error.what();
    }
  }
  EXPECT_THROW(importContent(*store_, "{not json"), ApiError);
  // After all the refusals, neither the valid document nor any question bank was stored.
  EXPECT_FALSE(store_->get(documents::ResourcePath::parse("materi/m1")));
  EXPECT_TRUE(QuestionBankStore(store_->database()).assessments().empty());
}

TEST_F(AdminTest, QuestionBanksAreNotReachableThroughDocumentCalls) {
  importContent(*store_, json{{"questionBanks", {{"a1", {question("q1")}}}}}.dump());
  documents::DocumentsApi api(*store_, "nusakerja-local");
  const std::optional<documents::Identity> member = documents::Identity{"ani", "ani@contoh.id", 0};
  const std::string base = "/v1/projects/nusakerja-local/databases/(default)/documents";
  // Each name a client might try for the bank collection is answered with 403 for a signed-in
  // member.
  for (const char* collection : {"question_banks", "questionBanks", "questions"}) {
    const auto answer = api.handle(
        "POST", base + ":runQuery",
        json{{"structuredQuery", {{"from", {{{"collectionId", collection}}}}}}}.dump(), member);
    EXPECT_EQ(answer.status, 403u) << collection;
  }
  // A collection query nested under assessments/a1 is refused as well.
  const auto nested = api.handle(
      "POST", base + "/assessments/a1:runQuery",
      json{{"structuredQuery", {{"from", {{{"collectionId", "questions"}}}}}}}.dump(), member);
  EXPECT_EQ(nested.status, 403u);
}

TEST_F(AdminTest, ReplyWritesTheMessageAndTheSummaryTogether) {
  documents::Write chat;
  chat.path = documents::ResourcePath::parse("chats/ani");
  // The member's chat has a preview and a member sender before the reply, so the test can see
  // which fields the reply changes.
  chat.fields = {{"uid", documents::Value("ani")},
                 {"lastSender", documents::Value("member")},
                 {"lastMessagePreview", documents::Value("Halo")}};
  store_->commit({chat});

  // The surrounding newlines and spaces are trimmed before storing.
  const std::string id = replyAsAdmin(*store_, "ani", "\n Terima kasih, sudah kami cek. \n");
  EXPECT_EQ(id.size(), 20u);
  const auto message = store_->get(documents::ResourcePath::parse("chats/ani/messages/" + id));
  ASSERT_TRUE(message);
  EXPECT_EQ(*message->fields.at("senderRole").get<std::string>(), "admin");
  EXPECT_EQ(*message->fields.at("text").get<std::string>(), "Terima kasih, sudah kami cek.");
  const auto summary = store_->get(chat.path);
  EXPECT_EQ(*summary->fields.at("lastSender").get<std::string>(), "admin");
  // Both timestamps come from the same commit, so they are equal.
  EXPECT_EQ(*summary->fields.at("lastMessageAt").get<documents::Timestamp>(),
            *message->fields.at("createdAt").get<documents::Timestamp>());
  EXPECT_EQ(*summary->fields.at("lastMessagePreview").get<std::string>(), "Halo");

  std::ostringstream listing;
  printChats(listing, listChats(*store_));
  // The row shows the uid, an empty e-mail (no email field was written), and "admin" as the last
  // sender.
  EXPECT_NE(listing.str().find("ani\t\tadmin\t"), std::string::npos) << listing.str();
}

TEST_F(AdminTest, ReplyRefusesMissingConversationsAndBadTexts) {
  // Turns each attempt into "accepted" or the error's status name, so the outcomes compare as
  // strings.
  auto code = [&](std::string_view uid, std::string_view text) {
    try {
      replyAsAdmin(*store_, uid, text);
      return std::string("accepted");
    } catch (const ApiError& error) {
      return std::string(statusNameOf(error.code()));
    }
  };
  // Refused before chats/ani exists. An empty chat document is enough for the later replies.
  EXPECT_EQ(code("nobody", "Halo"), "NOT_FOUND");
  documents::Write chat;
  chat.path = documents::ResourcePath::parse("chats/ani");
  store_->commit({chat});
  EXPECT_EQ(code("ani", "   "), "INVALID_ARGUMENT");
  EXPECT_EQ(code("ani", std::string(2001, 'x')), "INVALID_ARGUMENT");
  // Exactly 2000 characters is allowed. This is the only accepted reply, so one message exists at
  // the end.
  EXPECT_EQ(code("ani", std::string(2000, 'x')), "accepted");
  EXPECT_EQ(code("..", "Halo"), "INVALID_ARGUMENT");
  EXPECT_EQ(code("ani/messages", "Halo"), "INVALID_ARGUMENT");
  EXPECT_EQ(store_->list(documents::ResourcePath::parse("chats/ani/messages")).size(), 1u);
}

}  // namespace
}  // namespace nusakerja::admin
