/*
 * Table-driven tests of the rule checks declared in rules.h. Each case names a member or no one, a
 * path, query or write, and the expected verdict. The helper `allowed` runs the check and turns a
 * permission refusal into false. Queries are built from structured-query JSON before
 * authorizeQuery sees them. Writes get a Write plus the stored and resulting Documents, and go
 * through authorizeWritePath and then authorizeWrite. A failing row prints its path, collection or
 * name with the member's uid.
 */
#include "rules.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "api_error.h"

namespace nusakerja::documents::rules {
namespace {

using nlohmann::json;

// kNobody is an empty optional and stands for a signed-out caller. The Case structs below keep
// references to these three globals, which outlive every table.
const std::optional<Identity> kNobody;
const std::optional<Identity> kAni = Identity{"ani", "ani@contoh.id", 0};
const std::optional<Identity> kBudi = Identity{"budi", "budi@contoh.id", 0};

// Returns true when the check returns normally and false when it throws ApiError. A refusal must
// also carry PermissionDenied and the standard wording, or the test fails even though false is
// returned. Any other exception escapes and fails the test.
bool allowed(const std::function<void()>& check) {
  try {
    check();
    return true;
  } catch (const ApiError& error) {
    EXPECT_EQ(error.code(), ErrorCode::PermissionDenied);
    EXPECT_NE(std::string(error.what()).find("Missing or insufficient permissions"),
              std::string::npos);
    return false;
  }
}

// Each resource kind is read as its owner or as a signed-in member, and, where ownership matters,
// also as another member and signed out. perpustakaan/b1/other/x is refused although other paths
// under b1 are allowed, so only the listed subcollections under a book are readable.
TEST(Rules, WhoMayReadWhichDocument) {
  struct Case {
    const std::optional<Identity>& who;
    const char* path;
    bool allowed;
  };
  const Case cases[] = {
      {kAni, "lowongan/v1", true},
      {kNobody, "lowongan/v1", false},
      {kAni, "materi/m1", true},
      {kAni, "perpustakaan/b1", true},
      {kAni, "perpustakaan/b1/pdfFiles/v1", true},
      {kAni, "perpustakaan/b1/pdfFiles/v1/chunks/0001", true},
      {kAni, "perpustakaan/b1/other/x", false},
      {kAni, "assessments/a1", true},
      {kAni, "pengumuman/p1", true},
      {kAni, "bantuan/h1", true},
      {kAni, "kontak/k1", true},
      {kAni, "rencanaFitur/r1", true},
      {kAni, "lowongan/v1/komentar/c1", false},
      {kAni, "users/ani", true},
      {kBudi, "users/ani", false},
      {kNobody, "users/ani", false},
      {kAni, "chats/ani", true},
      {kBudi, "chats/ani", false},
      {kAni, "chats/ani/messages/m1", true},
      {kBudi, "chats/ani/messages/m1", false},
      {kAni, "notificationReads/ani", true},
      {kBudi, "notificationReads/ani", false},
      {kAni, "attempts/t1", false},  // only through a query on the own uid
      {kAni, "questionBanks/a1", false},
      {kAni, "assessments/a1/questions/q1", false},
      {kAni, "unknown/x", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(allowed([&] { authorizeGet(c.who, ResourcePath::parse(c.path)); }), c.allowed)
        << c.path << " as " << (c.who ? c.who->uid : "nobody");
  }
}

// The last segment of `collection` becomes the from clause's collectionId and the rest becomes the
// query's parent. So "chats/ani/messages" queries the messages under chats/ani. `where`, when
// given, is raw filter JSON.
Query query(const char* collection, const char* where = nullptr) {
  json structured = {{"from", {{{"collectionId", "x"}}}}};
  if (where != nullptr) structured["where"] = json::parse(where);
  const ResourcePath path = ResourcePath::parse(collection);
  structured["from"][0]["collectionId"] = path.id();
  return parseStructuredQuery(structured, path.parent());
}

// The owner filter is accepted alone and inside an AND with another equality. Refused are the same
// filter naming another uid, no filter at all, and a signed-out caller.
TEST(Rules, WhoMayQueryWhichCollection) {
  const char* ownUid =
      R"({"fieldFilter":{"field":{"fieldPath":"uid"},"op":"EQUAL","value":{"stringValue":"ani"}}})";
  const char* otherUid =
      R"({"fieldFilter":{"field":{"fieldPath":"uid"},"op":"EQUAL","value":{"stringValue":"budi"}}})";
  const char* ownUidAndMore = R"({"compositeFilter":{"op":"AND","filters":[
      {"fieldFilter":{"field":{"fieldPath":"assessmentId"},"op":"EQUAL","value":{"stringValue":"a1"}}},
      {"fieldFilter":{"field":{"fieldPath":"uid"},"op":"EQUAL","value":{"stringValue":"ani"}}}]}})";
  struct Case {
    const std::optional<Identity>& who;
    const char* collection;
    const char* where;
    bool allowed;
  };
  // Owners may get their own users, chats and notificationReads documents, but listing these whole
  // collections is refused here.
  const Case cases[] = {
      {kAni, "lowongan", nullptr, true},
      {kNobody, "lowongan", nullptr, false},
      {kAni, "perpustakaan/b1/pdfFiles/v1/chunks", nullptr, true},
      {kAni, "chats/ani/messages", nullptr, true},
      {kBudi, "chats/ani/messages", nullptr, false},
      {kAni, "users", nullptr, false},
      {kAni, "chats", nullptr, false},
      {kAni, "notificationReads", nullptr, false},
      {kAni, "attempts", ownUid, true},
      {kAni, "attempts", ownUidAndMore, true},
      {kAni, "attempts", otherUid, false},
      {kAni, "attempts", nullptr, false},
      {kNobody, "attempts", ownUid, false},
      {kAni, "questionBanks", nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(allowed([&] { authorizeQuery(c.who, query(c.collection, c.where)); }), c.allowed)
        << c.collection << (c.where ? c.where : "") << " as " << (c.who ? c.who->uid : "nobody");
  }
}

// The commit time given to every WriteOutcome and carried by each resulting document.
const Timestamp kNow{1'800'000'000, 0};

// `fields` and `before` are documents in the typed value JSON that decodeFields reads; `mask`
// lists field paths for a merge.
struct WriteCase {
  const char* name;
  const std::optional<Identity>& who;
  const char* path;
  const char* fields;             // the resulting document, null for a delete
  const char* before;             // the stored document, null when absent
  std::vector<std::string> mask;  // empty: a whole-document set
  bool allowed;
};

// A non-null `fields` makes a Set and a null one a Delete. A non-empty mask turns the Set into a
// merge over those paths. The resulting document is write.fields as given, not merged with
// `before`, so a merge case spells out its whole result. Both checks run inside one allowed()
// call, so a refusal by either yields false.
bool writeAllowed(const WriteCase& c) {
  Write write;
  write.path = ResourcePath::parse(c.path);
  write.kind = c.fields != nullptr ? Write::Kind::Set : Write::Kind::Delete;
  if (c.fields != nullptr) write.fields = decodeFields(json::parse(c.fields));
  if (!c.mask.empty()) {
    write.mask.emplace();
    for (const auto& path : c.mask) write.mask->push_back(parseFieldPath(path));
  }
  std::optional<Document> before;
  if (c.before != nullptr)
    before = Document{write.path, decodeFields(json::parse(c.before)), {}, {}};
  std::optional<Document> after;
  if (c.fields != nullptr) after = Document{write.path, write.fields, {}, kNow};
  return allowed([&] {
    authorizeWritePath(c.who, write);
    authorizeWrite(
        c.who, WriteOutcome{write, before ? &*before : nullptr, after ? &*after : nullptr, kNow});
  });
}

TEST(Rules, WhoMayWriteWhat) {
  // The message cases expected to pass carry this text in createdAt, while the made-up-time case
  // carries another instant. It therefore names the same instant as kNow, the commit time that
  // RequestTime is checked against.
  const char* now = R"({"timestampValue":"2027-01-15T08:00:00Z"})";
  const std::string message =
      std::string(
          R"({"senderUid":{"stringValue":"ani"},"senderRole":{"stringValue":"member"},"text":{"stringValue":"Halo admin"},"createdAt":)") +
      now + "}";
  // 2000 ASCII bytes are 2000 UTF-16 units, exactly the MessageText limit; 2001 is one past it.
  const std::string longText(2000, 'x');
  const std::string tooLong(2001, 'x');
  auto messageWith = [&](const std::string& text) {
    return R"({"senderUid":{"stringValue":"ani"},"senderRole":{"stringValue":"member"},"text":{"stringValue":")" +
           text + R"("},"createdAt":)" + now + "}";
  };
  // Each emoji is four UTF-8 bytes outside the BMP and counts as two UTF-16 units. So 1000 of them
  // make 2000 units and pass, and 1001 make 2002 and fail. A byte count or a code-point count
  // would give a different verdict.
  std::string thousandEmoji;
  for (int i = 0; i < 1000; ++i) thousandEmoji += "😀";
  const std::string ok2000 = messageWith(longText);
  const std::string bad2001 = messageWith(tooLong);
  const std::string emoji2000 = messageWith(thousandEmoji);
  const std::string emoji2002 = messageWith(thousandEmoji + "😀");
  const std::string empty = messageWith("");

  // For messages, an extra field, a missing createdAt, a non-string text, a write over a stored
  // message and a delete are all refused. The users merge passes because its mask sets only
  // lastSeenAt, so the stored e-mail that differs from Ani's is not checked.
  const WriteCase cases[] = {
      {"published collections are never written by members",
       kAni,
       "lowongan/v1",
       R"({"judul":{"stringValue":"x"}})",
       nullptr,
       {},
       false},
      {"nor deleted", kAni, "pengumuman/p1", nullptr, R"({})", {}, false},
      {"chunks neither", kAni, "perpustakaan/b1/pdfFiles/v1/chunks/0", R"({})", nullptr, {}, false},
      {"attempts are written by the assessment service only",
       kAni,
       "attempts/t1",
       R"({"uid":{"stringValue":"ani"}})",
       nullptr,
       {},
       false},
      {"own users record",
       kAni,
       "users/ani",
       R"({"email":{"stringValue":"ani@contoh.id"},"lastSeenAt":{"nullValue":null}})",
       nullptr,
       {},
       true},
      {"users record of another member",
       kBudi,
       "users/ani",
       R"({"lastSeenAt":{"nullValue":null}})",
       nullptr,
       {},
       false},
      {"signed out", kNobody, "users/ani", R"({})", nullptr, {}, false},
      {"users record with someone else's e-mail",
       kAni,
       "users/ani",
       R"({"email":{"stringValue":"boss@contoh.id"}})",
       nullptr,
       {},
       false},
      {"a merge that leaves a stored e-mail alone",
       kAni,
       "users/ani",
       R"({"email":{"stringValue":"old@contoh.id"},"lastSeenAt":{"nullValue":null}})",
       R"({"email":{"stringValue":"old@contoh.id"}})",
       {"lastSeenAt"},
       true},
      {"own chat summary",
       kAni,
       "chats/ani",
       R"({"uid":{"stringValue":"ani"},"email":{"stringValue":"ani@contoh.id"},"lastSender":{"stringValue":"member"}})",
       nullptr,
       {},
       true},
      {"chat summary claiming another uid",
       kAni,
       "chats/ani",
       R"({"uid":{"stringValue":"budi"}})",
       nullptr,
       {},
       false},
      {"chat summary with another e-mail",
       kAni,
       "chats/ani",
       R"({"uid":{"stringValue":"ani"},"email":{"stringValue":"admin@contoh.id"}})",
       nullptr,
       {},
       false},
      {"chat summary of another member", kBudi, "chats/ani", R"({})", nullptr, {}, false},
      {"own message", kAni, "chats/ani/messages/m1", message.c_str(), nullptr, {}, true},
      {"message of exactly 2000 characters",
       kAni,
       "chats/ani/messages/m1",
       ok2000.c_str(),
       nullptr,
       {},
       true},
      {"message of 2001 characters",
       kAni,
       "chats/ani/messages/m1",
       bad2001.c_str(),
       nullptr,
       {},
       false},
      {"1000 emoji are 2000 UTF-16 units",
       kAni,
       "chats/ani/messages/m1",
       emoji2000.c_str(),
       nullptr,
       {},
       true},
      {"1001 emoji are too long",
       kAni,
       "chats/ani/messages/m1",
       emoji2002.c_str(),
       nullptr,
       {},
       false},
      {"empty message", kAni, "chats/ani/messages/m1", empty.c_str(), nullptr, {}, false},
      {"message posing as admin",
       kAni,
       "chats/ani/messages/m1",
       R"({"senderUid":{"stringValue":"ani"},"senderRole":{"stringValue":"admin"},"text":{"stringValue":"x"},"createdAt":{"timestampValue":"2027-01-15T08:00:00Z"}})",
       nullptr,
       {},
       false},
      {"message with another sender uid",
       kAni,
       "chats/ani/messages/m1",
       R"({"senderUid":{"stringValue":"budi"},"senderRole":{"stringValue":"member"},"text":{"stringValue":"x"},"createdAt":{"timestampValue":"2027-01-15T08:00:00Z"}})",
       nullptr,
       {},
       false},
      {"message with a made-up time",
       kAni,
       "chats/ani/messages/m1",
       R"({"senderUid":{"stringValue":"ani"},"senderRole":{"stringValue":"member"},"text":{"stringValue":"x"},"createdAt":{"timestampValue":"2030-01-01T00:00:00Z"}})",
       nullptr,
       {},
       false},
      {"message with a text that is not a string",
       kAni,
       "chats/ani/messages/m1",
       R"({"senderUid":{"stringValue":"ani"},"senderRole":{"stringValue":"member"},"text":{"integerValue":"5"},"createdAt":{"timestampValue":"2027-01-15T08:00:00Z"}})",
       nullptr,
       {},
       false},
      {"message without createdAt",
       kAni,
       "chats/ani/messages/m1",
       R"({"senderUid":{"stringValue":"ani"},"senderRole":{"stringValue":"member"},"text":{"stringValue":"x"}})",
       nullptr,
       {},
       false},
      {"message with an extra field",
       kAni,
       "chats/ani/messages/m1",
       R"({"senderUid":{"stringValue":"ani"},"senderRole":{"stringValue":"member"},"text":{"stringValue":"x"},"createdAt":{"timestampValue":"2027-01-15T08:00:00Z"},"pinned":{"booleanValue":true}})",
       nullptr,
       {},
       false},
      {"rewriting an existing message",
       kAni,
       "chats/ani/messages/m1",
       message.c_str(),
       R"({"senderRole":{"stringValue":"admin"}})",
       {},
       false},
      {"deleting a message",
       kAni,
       "chats/ani/messages/m1",
       nullptr,
       R"({"senderRole":{"stringValue":"admin"}})",
       {},
       false},
      {"message in another member's chat",
       kBudi,
       "chats/ani/messages/m1",
       message.c_str(),
       nullptr,
       {},
       false},
      {"own read marks",
       kAni,
       "notificationReads/ani",
       R"({"ids":{"arrayValue":{}},"lastChatReadAt":{"nullValue":null}})",
       nullptr,
       {},
       true},
      {"read marks of another member", kBudi, "notificationReads/ani", R"({})", nullptr, {}, false},
      {"deleting own read marks", kAni, "notificationReads/ani", nullptr, R"({})", {}, true},
      {"question banks", kAni, "questionBanks/a1", R"({})", nullptr, {}, false},
      {"unknown collection", kAni, "notes/ani", R"({})", nullptr, {}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(writeAllowed(c), c.allowed) << c.name;
}

}  // namespace
}  // namespace nusakerja::documents::rules
