// The server over loopback: REST document calls, live targets over the WebSocket, access rules,
// admin replies from another process's connection, CORS and bad input.
#include "server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "admin_commands.h"
#include "document_store.h"
#include "test_client.h"

namespace nusakerja::http {
namespace {

using nlohmann::json;
using testing::HttpAnswer;
using testing::HttpClient;
using testing::WebSocketClient;

// The document root for project nusakerja-local, the default projectId in ServerOptions; kBase is
// the REST path prefix for document calls.
const std::string kRoot = "projects/nusakerja-local/databases/(default)/documents";
const std::string kBase = "/v1/" + kRoot;

// Tokens of the form "token:<uid>:<email>[:<exp>]"; everything else is refused.
class FakeAccounts : public Accounts {
 public:
  // Uses the real service's own path test, so the server sends the same paths to this fake that it
  // would send to the real accounts.
  bool handles(std::string_view path) const override { return auth::AuthService::handles(path); }
  // Echoes the path it received, so a test can tell that a call reached the accounts side and with
  // which path.
  auth::Response handle(const auth::Request& request) override {
    return {200, json{{"answeredBy", "accounts"}, {"path", request.path}}.dump()};
  }
  std::optional<documents::Identity> verify(std::string_view token) const override {
    if (!token.starts_with("token:")) return std::nullopt;
    std::vector<std::string> parts;
    std::string rest(token.substr(6));
    std::size_t start = 0;
    while (true) {
      const auto colon = rest.find(':', start);
      parts.push_back(rest.substr(start, colon - start));
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
    // "token:ani" yields a single part and is refused.
    if (parts.size() < 2) return std::nullopt;
    // The third part is read with stoll and becomes 0 when absent;
    // ExpiredSocketTokenClosesTheConnection uses it as an expiry time in Unix seconds.
    return documents::Identity{parts[0], parts[1], parts.size() > 2 ? std::stoll(parts[2]) : 0};
  }
};

std::string bearer(const std::string& uid) {
  return "Bearer token:" + uid + ":" + uid + "@contoh.id";
}

// Each test gets a fresh server on an ephemeral loopback port, backed by a temporary directory
// named after the test.
class ServerTest : public ::testing::Test {
 protected:
  void SetUp() override { startServer({}); }
  // The server is destroyed first, which joins its threads and releases the database, before its
  // directory is deleted.
  void TearDown() override {
    server_.reset();
    std::filesystem::remove_all(dir_);
  }

  // Whatever a subclass passes, the host, port, data directory and a 50 ms poll are forced, so
  // writes from another connection show up quickly.
  void startServer(ServerOptions options) {
    dir_ = std::filesystem::temp_directory_path() /
           ("nusakerja-server-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears anything left in the directory by an earlier run that did not tear down.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    options.host = "127.0.0.1";
    options.port = 0;
    options.dataDir = dir_;
    options.changePollInterval = std::chrono::milliseconds(50);
    server_ = std::make_unique<Server>(options, accounts_);
    port_ = server_->start();
  }

  // A writer on its own connection, like the import and admin commands.
  documents::DocumentStore outsideWriter() { return {dir_ / "nusakerja.sqlite", "outside"}; }

  // Posts the writes to the :commit endpoint, signed in as uid (ani unless another is given).
  HttpAnswer commit(const json& writes, const std::string& uid = "ani") {
    return http().request("POST", kBase + ":commit", json{{"writes", writes}}.dump(),
                          {{"Authorization", bearer(uid)}});
  }
  // One client is created on first use and reused for the rest of the test.
  HttpClient& http() {
    if (!http_) http_ = std::make_unique<HttpClient>(port_);
    return *http_;
  }
  // Signs a new WebSocket in and checks that the first answer is authOk; it uses EXPECT rather
  // than ASSERT, so the socket is returned even when sign-in fails.
  std::unique_ptr<WebSocketClient> signedInSocket(const std::string& uid) {
    auto socket = std::make_unique<WebSocketClient>(port_);
    socket->send({{"type", "auth"}, {"idToken", "token:" + uid + ":" + uid + "@contoh.id"}});
    const auto answer = socket->next();
    EXPECT_TRUE(answer && (*answer)["type"] == "authOk") << (answer ? answer->dump() : "nothing");
    return socket;
  }
  // Vacancies in lowongan whose aktif field is true; the collection starts empty in every test.
  static json vacancyQuery() {
    return {{"parent", kRoot},
            {"structuredQuery",
             {{"from", {{{"collectionId", "lowongan"}}}},
              {"where",
               {{"fieldFilter",
                 {{"field", {{"fieldPath", "aktif"}}},
                  {"op", "EQUAL"},
                  {"value", {{"booleanValue", true}}}}}}}}}};
  }
  // The chat messages under chats/uid, newest first, at most 60 of them.
  static json messagesQuery(const std::string& uid) {
    return {{"parent", kRoot + "/chats/" + uid},
            {"structuredQuery",
             {{"from", {{{"collectionId", "messages"}}}},
              {"orderBy", {{{"field", {{"fieldPath", "createdAt"}}}, {"direction", "DESCENDING"}}}},
              {"limit", 60}}}};
  }
  // A predicate for waitFor; a message without a targetId counts as -1 and never matches.
  static auto forTarget(int targetId) {
    return [targetId](const json& message) { return message.value("targetId", -1) == targetId; };
  }
  // A new connection that gets 200 for GET / shows that the accept loop is still running.
  void expectStillServing() {
    HttpClient fresh(port_);
    EXPECT_EQ(fresh.request("GET", "/").status, 200u);
  }

  FakeAccounts accounts_;
  std::filesystem::path dir_;
  std::unique_ptr<Server> server_;
  unsigned short port_ = 0;
  std::unique_ptr<HttpClient> http_;
};

// Target 1 is a query and target 2 is a single document; each first gets its initial snapshot and
// then follows changes, until target 1 is unlistened.
TEST_F(ServerTest, LiveQueryGetsFirstResultThenUpdatesUntilUnlisten) {
  auto socket = signedInSocket("ani");
  socket->send({{"type", "listen"}, {"targetId", 1}, {"query", vacancyQuery()}});
  socket->send({{"type", "listen"}, {"targetId", 2}, {"document", kRoot + "/users/ani"}});
  // The first snapshots reflect the empty database: no matching documents for the query and a null
  // document for the user.
  auto first = socket->waitFor(forTarget(1));
  ASSERT_TRUE(first);
  EXPECT_EQ((*first)["type"], "snapshot");
  EXPECT_TRUE((*first)["documents"].empty());
  auto user = socket->waitFor(forTarget(2));
  ASSERT_TRUE(user);
  EXPECT_TRUE((*user)["document"].is_null());

  // Published content arrives from another writer (the import or admin side).
  auto writer = outsideWriter();
  // The outside writer uses its own database connection, so its commit reaches the socket only
  // through the store thread's change-log poll.
  documents::Write vacancy;
  vacancy.path = documents::ResourcePath::parse("lowongan/ai-trainer");
  vacancy.fields = {{"aktif", documents::Value(true)}, {"judul", documents::Value("AI Trainer")}};
  writer.commit({vacancy});
  auto update = socket->waitFor(forTarget(1));
  ASSERT_TRUE(update);
  ASSERT_EQ((*update)["documents"].size(), 1u);
  EXPECT_EQ((*update)["documents"][0]["fields"]["judul"]["stringValue"], "AI Trainer");

  // A member's own commit over HTTP reaches their document target.
  const auto answer = commit(
      json::array({{{"update",
                     {{"name", kRoot + "/users/ani"},
                      {"fields", {{"email", {{"stringValue", "ani@contoh.id"}}}}}}},
                    {"updateTransforms",
                     {{{"fieldPath", "lastSeenAt"}, {"setToServerValue", "REQUEST_TIME"}}}}}}));
  ASSERT_EQ(answer.status, 200u) << answer.body;
  user = socket->waitFor(forTarget(2));
  ASSERT_TRUE(user);
  // The REQUEST_TIME transform stores the commit time, so the snapshot's timestamp must equal the
  // commitTime in the HTTP answer.
  EXPECT_EQ((*user)["document"]["fields"]["lastSeenAt"]["timestampValue"],
            answer.json()["commitTime"]);

  // After unlisten: the other target still gets its update, this one nothing.
  socket->send({{"type", "unlisten"}, {"targetId", 1}});
  vacancy.path = documents::ResourcePath::parse("lowongan/ads-assessor");
  writer.commit({vacancy});
  ASSERT_EQ(
      commit(
          json::array({{{"update", {{"name", kRoot + "/users/ani"}, {"fields", json::object()}}}}}))
          .status,
      200u);
  // Collects messages until 600 ms pass with nothing new. At least one must arrive, and every one
  // of them must belong to target 2.
  std::vector<json> seen;
  while (auto message = socket->next(std::chrono::milliseconds(600))) seen.push_back(*message);
  ASSERT_FALSE(seen.empty());
  for (const auto& message : seen) EXPECT_EQ(message["targetId"], 2) << message.dump();
}

// Signed in as budi, the socket asks for ani's user document (5), ani's messages (6) and budi's
// own document (7); only 5 is checked to be a 403 error.
TEST_F(ServerTest, RefusedTargetGetsOneErrorAndNothingMore) {
  auto socket = signedInSocket("budi");
  socket->send({{"type", "listen"}, {"targetId", 5}, {"document", kRoot + "/users/ani"}});
  socket->send({{"type", "listen"}, {"targetId", 6}, {"query", messagesQuery("ani")}});
  socket->send({{"type", "listen"}, {"targetId", 7}, {"document", kRoot + "/users/budi"}});
  auto refused = socket->waitFor(forTarget(5));
  ASSERT_TRUE(refused);
  EXPECT_EQ((*refused)["type"], "error");
  EXPECT_EQ((*refused)["code"], 403);
  EXPECT_EQ((*refused)["status"], "PERMISSION_DENIED");
  ASSERT_TRUE(socket->waitFor(forTarget(6)));
  ASSERT_TRUE(socket->waitFor(forTarget(7)));

  // A commit to ani's document and then one to budi's; of the three targets, only 7 may report a
  // change.
  ASSERT_EQ(
      commit(
          json::array({{{"update", {{"name", kRoot + "/users/ani"}, {"fields", json::object()}}}}}),
          "ani")
          .status,
      200u);
  ASSERT_EQ(commit(json::array({{{"update",
                                  {{"name", kRoot + "/users/budi"}, {"fields", json::object()}}}}}),
                   "budi")
                .status,
            200u);
  // Exactly one message arrives, for target 7, followed by 300 ms of silence.
  auto next = socket->next();
  ASSERT_TRUE(next);
  EXPECT_EQ((*next)["targetId"], 7) << "only the accepted target hears of changes";
  EXPECT_FALSE(socket->next(std::chrono::milliseconds(300)));
}

// A socket that is not signed in is refused listening, gets authError for a token FakeAccounts
// rejects, and still accepts a valid sign-in afterwards.
TEST_F(ServerTest, UnauthenticatedAndForgedSocketsAreRefused) {
  WebSocketClient anonymous(port_);
  anonymous.send({{"type", "listen"}, {"targetId", 1}, {"query", vacancyQuery()}});
  auto refused = anonymous.next();
  ASSERT_TRUE(refused);
  EXPECT_EQ((*refused)["status"], "PERMISSION_DENIED");

  anonymous.send({{"type", "auth"}, {"idToken", "forged"}});
  auto answer = anonymous.next();
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["type"], "authError");

  // Malformed messages get an error and the connection stays usable.
  anonymous.send({{"type", "subscribe"}});
  anonymous.send({{"type", "listen"}, {"targetId", "seven"}});
  anonymous.send(json::array({1, 2}));
  // Each of the three malformed messages gets exactly one INVALID_ARGUMENT error without a
  // targetId, even the listen message that carried a targetId.
  for (int i = 0; i < 3; ++i) {
    auto error = anonymous.next();
    ASSERT_TRUE(error);
    EXPECT_EQ((*error)["status"], "INVALID_ARGUMENT");
    EXPECT_FALSE(error->contains("targetId"));
  }
  anonymous.send({{"type", "auth"}, {"idToken", "token:ani:ani@contoh.id"}});
  EXPECT_EQ((*anonymous.next())["type"], "authOk");
}

// The member opens a chat and its first message in one commit, using an exists:false precondition
// on the message. An admin reply written from another connection must then reach both the messages
// query and the chat document.
TEST_F(ServerTest, AdminReplyReachesTheMembersListeners) {
  auto socket = signedInSocket("ani");
  const auto sent = commit(json::array(
      {{{"update",
         {{"name", kRoot + "/chats/ani"},
          {"fields",
           {{"uid", {{"stringValue", "ani"}}},
            {"email", {{"stringValue", "ani@contoh.id"}}},
            {"lastMessagePreview", {{"stringValue", "Halo"}}},
            {"lastSender", {{"stringValue", "member"}}}}}}},
        {"updateTransforms",
         {{{"fieldPath", "createdAt"}, {"setToServerValue", "REQUEST_TIME"}},
          {{"fieldPath", "lastMessageAt"}, {"setToServerValue", "REQUEST_TIME"}}}}},
       {{"update",
         {{"name", kRoot + "/chats/ani/messages/m1"},
          {"fields",
           {{"senderUid", {{"stringValue", "ani"}}},
            {"senderRole", {{"stringValue", "member"}}},
            {"text", {{"stringValue", "Halo"}}}}}}},
        {"updateTransforms", {{{"fieldPath", "createdAt"}, {"setToServerValue", "REQUEST_TIME"}}}},
        {"currentDocument", {{"exists", false}}}}}));
  ASSERT_EQ(sent.status, 200u) << sent.body;

  socket->send({{"type", "listen"}, {"targetId", 1}, {"query", messagesQuery("ani")}});
  socket->send({{"type", "listen"}, {"targetId", 2}, {"document", kRoot + "/chats/ani"}});
  ASSERT_EQ((*socket->waitFor(forTarget(1)))["documents"].size(), 1u);
  ASSERT_TRUE(socket->waitFor(forTarget(2)));

  auto admin = outsideWriter();
  // The reply text carries spaces at both ends; the assertions below expect them trimmed in the
  // stored message.
  admin::replyAsAdmin(admin, "ani", "  Halo Ani, ada yang bisa kami bantu?  ");

  std::optional<json> messages;
  std::optional<json> chat;
  // Routes each message by targetId, sending anything that is not target 1 into chat, until both
  // targets have answered; a timeout fails the test.
  while (!messages || !chat) {
    auto next = socket->next();
    ASSERT_TRUE(next) << "an admin reply did not reach both targets";
    ((*next)["targetId"] == 1 ? messages : chat) = next;
  }
  const auto& newest = (*messages)["documents"][0]["fields"];
  EXPECT_EQ(newest["senderRole"]["stringValue"], "admin");
  EXPECT_EQ(newest["text"]["stringValue"], "Halo Ani, ada yang bisa kami bantu?");
  const auto& summary = (*chat)["document"]["fields"];
  EXPECT_EQ(summary["lastSender"]["stringValue"], "admin");
  // The admin reply sets lastMessageAt to its own message's createdAt, while lastMessagePreview
  // keeps the member's earlier text.
  EXPECT_EQ(summary["lastMessageAt"], newest["createdAt"]);
  EXPECT_EQ(summary["lastMessagePreview"]["stringValue"], "Halo") << "the admin keeps the preview";
}

// An exists:true precondition on a missing document fails with 404 and writes nothing. An empty
// updateMask then runs only the transforms, and appendMissingElements adds p1 and p2 but not the
// repeated p1, leaving [p1, p2].
TEST_F(ServerTest, TransformsAndPreconditionsOverHttp) {
  const std::string reads = kRoot + "/notificationReads/ani";
  auto update = commit(json::array({{{"update", {{"name", reads}, {"fields", json::object()}}},
                                     {"updateMask", {{"fieldPaths", {"lastChatReadAt"}}}},
                                     {"currentDocument", {{"exists", true}}}}}));
  EXPECT_EQ(update.status, 404u);
  EXPECT_EQ(update.json()["error"]["status"], "NOT_FOUND");
  EXPECT_EQ(
      http()
          .request("GET", kBase + "/notificationReads/ani", "", {{"Authorization", bearer("ani")}})
          .status,
      404u)
      << "nothing was written";

  auto mark = [&](const std::string& id) {
    return commit(
        json::array({{{"update", {{"name", reads}, {"fields", json::object()}}},
                      {"updateMask", {{"fieldPaths", json::array()}}},
                      {"updateTransforms",
                       {{{"fieldPath", "ids"},
                         {"appendMissingElements", {{"values", {{{"stringValue", id}}}}}}},
                        {{"fieldPath", "updatedAt"}, {"setToServerValue", "REQUEST_TIME"}}}}}}));
  };
  ASSERT_EQ(mark("p1").status, 200u);
  ASSERT_EQ(mark("p2").status, 200u);
  ASSERT_EQ(mark("p1").status, 200u);
  const auto stored = http().request("GET", kBase + "/notificationReads/ani", "",
                                     {{"Authorization", bearer("ani")}});
  ASSERT_EQ(stored.status, 200u);
  EXPECT_EQ(
      stored.json()["fields"]["ids"],
      json::parse(R"({"arrayValue":{"values":[{"stringValue":"p1"},{"stringValue":"p2"}]}})"));
  EXPECT_TRUE(stored.json()["fields"]["updatedAt"].contains("timestampValue"));
}

// Every bad request must get its expected status, a JSON error with a non-empty message and a JSON
// content type. The outside store's lastChange must stay unchanged, and the server must keep
// serving.
TEST_F(ServerTest, BadInputGetsClearErrorsWritesNothingAndTheServerKeepsServing) {
  auto store = outsideWriter();
  const auto changesBefore = store.lastChange();
  struct Case {
    std::string name;
    std::string method;
    std::string target;
    std::string body;
    std::map<std::string, std::string> headers;
    unsigned status;
  };
  const std::string user = kRoot + "/users/ani";
  // The over-1 MiB case uses 1100 × 1024 = 1,126,400 bytes, which is above 1,048,576 but under the
  // 4 MiB body limit, so it is turned away by document validation rather than with 413. The
  // "expired token" case lacks the token: prefix, so FakeAccounts refuses it like any other text.
  const std::vector<Case> cases = {
      {"malformed JSON",
       "POST",
       kBase + ":commit",
       "{\"writes\": [",
       {{"Authorization", bearer("ani")}},
       400},
      {"wrong types",
       "POST",
       kBase + ":commit",
       R"({"writes":[{"update":{"name":")" + user + R"(","fields":{"a":{"integerValue":true}}}}]})",
       {{"Authorization", bearer("ani")}},
       400},
      {"document over 1 MiB",
       "POST",
       kBase + ":commit",
       json{{"writes",
             {{{"update",
                {{"name", user},
                 {"fields", {{"blob", {{"stringValue", std::string(1100 * 1024, 'x')}}}}}}}}}}}
           .dump(),
       {{"Authorization", bearer("ani")}},
       400},
      {"unknown path", "GET", "/v2/whatever", "", {}, 404},
      {"unknown document call",
       "PATCH",
       kBase + "/users/ani",
       "{}",
       {{"Authorization", bearer("ani")}},
       404},
      {"forged token", "GET", kBase + "/users/ani", "", {{"Authorization", "Bearer forged"}}, 401},
      {"expired token",
       "POST",
       kBase + ":commit",
       R"({"writes":[{"update":{"name":")" + user + R"(","fields":{}}}]})",
       {{"Authorization", "Bearer expired:ani"}},
       401},
      {"not a bearer token",
       "GET",
       kBase + "/users/ani",
       "",
       {{"Authorization", "Basic YTpi"}},
       401},
      {"another member's document",
       "POST",
       kBase + ":commit",
       R"({"writes":[{"update":{"name":")" + kRoot + R"(/users/budi","fields":{}}}]})",
       {{"Authorization", bearer("ani")}},
       403},
      {"publishing as a member",
       "POST",
       kBase + ":commit",
       R"({"writes":[{"update":{"name":")" + kRoot + R"(/lowongan/x","fields":{}}}]})",
       {{"Authorization", bearer("ani")}},
       403},
      {"dot-dot path",
       "GET",
       kBase + "/users/../users/ani",
       "",
       {{"Authorization", bearer("ani")}},
       400},
      {"empty segment", "GET", kBase + "/users//ani", "", {{"Authorization", bearer("ani")}}, 400},
      {"odd-length path", "GET", kBase + "/users", "", {{"Authorization", bearer("ani")}}, 400},
      {"odd-length write",
       "POST",
       kBase + ":commit",
       R"({"writes":[{"update":{"name":")" + kRoot + R"(/users/ani/notes","fields":{}}}]})",
       {{"Authorization", bearer("ani")}},
       400},
  };
  // Each case uses a fresh connection, so an error that closes the connection cannot affect the
  // next case.
  for (const auto& c : cases) {
    HttpClient client(port_);
    const auto answer = client.request(c.method, c.target, c.body, c.headers);
    EXPECT_EQ(answer.status, c.status) << c.name << ": " << answer.body.substr(0, 300);
    const auto body = answer.json();
    EXPECT_TRUE(body.is_object() && body["error"]["message"].is_string() &&
                !body["error"]["message"].get<std::string>().empty())
        << c.name << ": " << answer.body.substr(0, 300);
    EXPECT_EQ(answer.header("content-type"), "application/json; charset=utf-8") << c.name;
  }
  // A body over the limit is refused from its announced length.
  HttpClient big(port_);
  // Announces 5,242,880 bytes (5 MiB), more than the default 4 MiB maxBodyBytes, while sending
  // only a few bytes of body; the 413 must come from the header alone.
  const std::string tooLarge = big.raw("POST " + kBase +
                                       ":commit HTTP/1.1\r\nHost: x\r\n"
                                       "Content-Type: application/json\r\n"
                                       "Content-Length: 5242880\r\n\r\n{\"writes\":[");
  EXPECT_NE(tooLarge.find("413"), std::string::npos) << tooLarge;
  EXPECT_NE(tooLarge.find("PAYLOAD_TOO_LARGE"), std::string::npos) << tooLarge;
  // Garbage that is not HTTP at all.
  HttpClient raw(port_);
  // Text that does not parse as HTTP gets a 400 with a JSON INVALID_ARGUMENT body.
  const std::string reply = raw.raw("HELLO THERE\r\n\r\n");
  EXPECT_NE(reply.find("400"), std::string::npos) << reply;
  EXPECT_NE(reply.find("\"INVALID_ARGUMENT\""), std::string::npos) << reply;

  EXPECT_EQ(store.lastChange(), changesBefore) << "nothing was written";
  expectStillServing();
}

// The desktop origin gets a 204 preflight with the SDK headers, private-network permission and an
// echoed origin. A foreign origin gets 403 without CORS headers, its accounts call never reaches
// FakeAccounts, and its WebSocket handshake is refused; a handshake with no Origin at all is
// accepted.
TEST_F(ServerTest, CorsForAllowedOriginsOnly) {
  HttpClient client(port_);
  const auto preflight =
      client.request("OPTIONS", kBase + ":commit", "",
                     {{"Origin", "nusakerja://app"},
                      {"Access-Control-Request-Method", "POST"},
                      {"Access-Control-Request-Headers", "authorization,content-type"},
                      {"Access-Control-Request-Private-Network", "true"}});
  EXPECT_EQ(preflight.status, 204u);
  EXPECT_EQ(preflight.header("access-control-allow-origin"), "nusakerja://app");
  EXPECT_NE(preflight.header("access-control-allow-headers").find("X-Firebase-gmpid"),
            std::string::npos);
  EXPECT_NE(preflight.header("access-control-allow-headers").find("Authorization"),
            std::string::npos);
  EXPECT_EQ(preflight.header("access-control-allow-private-network"), "true");

  const auto normal = client.request("GET", "/", "", {{"Origin", "nusakerja://app"}});
  EXPECT_EQ(normal.header("access-control-allow-origin"), "nusakerja://app");

  const auto foreign =
      client.request("OPTIONS", kBase + ":commit", "", {{"Origin", "https://evil.example"}});
  EXPECT_EQ(foreign.status, 403u);
  EXPECT_EQ(foreign.headers.count("access-control-allow-origin"), 0u);
  const auto foreignCall =
      client.request("POST", "/identitytoolkit.googleapis.com/v1/accounts:signUp", "{}",
                     {{"Origin", "https://evil.example"}});
  EXPECT_EQ(foreignCall.status, 403u);
  EXPECT_EQ(foreignCall.body.find("answeredBy"), std::string::npos) << "never reached the accounts";

  EXPECT_THROW((WebSocketClient{port_, "https://evil.example"}), boost::system::system_error);
  EXPECT_NO_THROW((WebSocketClient{port_, "nusakerja://app"}));
  EXPECT_NO_THROW(WebSocketClient{port_});
}

TEST_F(ServerTest, AccountsPathsGoToTheAccountsService) {
  const auto answer =
      http().request("POST", "/identitytoolkit.googleapis.com/v1/accounts:signUp?key=x", "{}");
  EXPECT_EQ(answer.status, 200u);
  EXPECT_EQ(answer.json()["path"], "/identitytoolkit.googleapis.com/v1/accounts:signUp");
}

// The token expires one second from now. The store thread sweeps expired tokens at most once a
// second, so within 4 seconds the socket must be closed after its first snapshot, and the server
// keeps serving.
TEST_F(ServerTest, ExpiredSocketTokenClosesTheConnection) {
  const auto soon = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count() +
                    1;
  WebSocketClient socket(port_);
  socket.send({{"type", "auth"}, {"idToken", "token:ani:ani@contoh.id:" + std::to_string(soon)}});
  EXPECT_EQ((*socket.next())["type"], "authOk");
  socket.send({{"type", "listen"}, {"targetId", 1}, {"query", vacancyQuery()}});
  EXPECT_TRUE(socket.next());
  EXPECT_FALSE(socket.next(std::chrono::seconds(4)));
  EXPECT_TRUE(socket.closed());
  expectStillServing();
}

// A static site in a temporary directory, with a secret file placed next to it, outside the static
// root.
class StaticServerTest : public ServerTest {
 protected:
  void SetUp() override {
    site_ = std::filesystem::temp_directory_path() / "nusakerja-static-site";
    std::filesystem::remove_all(site_);
    std::filesystem::create_directories(site_ / "assets");
    std::ofstream(site_ / "index.html") << "<!doctype html><title>Nusakerja</title>";
    std::ofstream(site_ / "assets" / "app.js") << "console.log(1)";
    std::ofstream(site_.parent_path() / "nusakerja-static-secret.txt") << "secret";
    ServerOptions options;
    options.staticDir = site_;
    startServer(options);
  }
  void TearDown() override {
    ServerTest::TearDown();
    std::filesystem::remove_all(site_);
    std::filesystem::remove(site_.parent_path() / "nusakerja-static-secret.txt");
  }
  std::filesystem::path site_;
};

TEST_F(StaticServerTest, ServesTheFrontEndAndItsOwnOrigin) {
  HttpClient client(port_);
  const auto index = client.request("GET", "/");
  EXPECT_EQ(index.status, 200u);
  EXPECT_EQ(index.header("content-type"), "text/html; charset=utf-8");
  EXPECT_NE(index.body.find("Nusakerja"), std::string::npos);
  const auto script = client.request("GET", "/assets/app.js");
  EXPECT_EQ(script.status, 200u);
  EXPECT_EQ(script.header("content-type"), "text/javascript; charset=utf-8");
  // A HEAD request reports the length of "console.log(1)", which is 14 bytes.
  EXPECT_EQ(client.request("HEAD", "/assets/app.js").header("content-length"), "14");
  // Plain, percent-encoded and mixed ../ escapes all get a JSON 404, the same as a file that does
  // not exist.
  for (const char* escape :
       {"/../nusakerja-static-secret.txt", "/%2e%2e/nusakerja-static-secret.txt",
        "/assets/..%2f..%2fnusakerja-static-secret.txt", "/missing.js"}) {
    const auto refused = client.request("GET", escape);
    EXPECT_EQ(refused.status, 404u) << escape;
    EXPECT_TRUE(refused.json().contains("error")) << escape << ": " << refused.body;
  }
  // With staticDir set, the server's own origin is allowed for REST calls, and its localhost alias
  // is allowed for WebSocket handshakes.
  const std::string own = "http://127.0.0.1:" + std::to_string(port_);
  EXPECT_EQ(client.request("GET", kBase + "/lowongan/x", "", {{"Origin", own}})
                .header("access-control-allow-origin"),
            own);
  EXPECT_NO_THROW((WebSocketClient{port_, "http://localhost:" + std::to_string(port_)}));
}

class SlowClientTest : public ServerTest {
 protected:
  void SetUp() override {
    ServerOptions options;
    // Lowered from 256 so that a socket that does not read overflows its queue quickly.
    options.maxQueuedMessages = 4;
    startServer(options);
  }
};

// Sixty commits of about 400 KiB each come to roughly 23.4 MiB, under the 32 MiB maxQueuedBytes,
// so it is the limit of 4 queued messages that drops the slow socket. Meanwhile the fast socket
// must receive every snapshot in order.
TEST_F(SlowClientTest, AClientThatDoesNotReadIsDroppedWhileOthersKeepUp) {
  auto slow = signedInSocket("ani");
  auto fast = signedInSocket("ani");
  const json target = {{"type", "listen"}, {"targetId", 1}, {"document", kRoot + "/users/ani"}};
  slow->send(target);
  fast->send(target);
  ASSERT_TRUE(slow->next());
  ASSERT_TRUE(fast->next());
  const std::string big(400 * 1024, 'x');
  for (int i = 0; i < 60; ++i) {
    const auto answer = commit(json::array(
        {{{"update",
           {{"name", kRoot + "/users/ani"},
            {"fields",
             {{"n", {{"integerValue", std::to_string(i)}}}, {"pad", {{"stringValue", big}}}}}}}}}));
    ASSERT_EQ(answer.status, 200u);
    auto snapshot = fast->next();  // the fast client reads as it goes
    ASSERT_TRUE(snapshot) << "commit " << i;
    EXPECT_EQ((*snapshot)["document"]["fields"]["n"]["integerValue"], std::to_string(i));
  }
  // The slow client finds its connection closed after what the kernel had buffered.
  while (slow->next(std::chrono::seconds(2))) {
  }
  EXPECT_TRUE(slow->closed());
  EXPECT_FALSE(fast->closed());
}

class RealAccountsTest : public ::testing::Test {
 protected:
  // Uses the real accounts service on its own temporary directory, so tokens are genuinely issued
  // and verified.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / "nusakerja-server-real-accounts";
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    service_ = std::make_unique<auth::AuthService>(dir_, auth::Options{});
    accounts_ = std::make_unique<AuthServiceAccounts>(*service_);
    ServerOptions options;
    options.port = 0;
    options.dataDir = dir_;
    server_ = std::make_unique<Server>(options, *accounts_);
    port_ = server_->start();
  }
  void TearDown() override {
    server_.reset();
    accounts_.reset();
    service_.reset();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  std::unique_ptr<auth::AuthService> service_;
  std::unique_ptr<AuthServiceAccounts> accounts_;
  std::unique_ptr<Server> server_;
  unsigned short port_ = 0;
};

TEST_F(RealAccountsTest, SignedUpMemberUsesDocumentsAndForgedTokensAreRefused) {
  HttpClient client(port_);
  const auto signUp = client.request(
      "POST", "/identitytoolkit.googleapis.com/v1/accounts:signUp?key=k",
      R"({"email":"Sari@Contoh.id","password":"rahasia1","returnSecureToken":true})");
  // Skips rather than fails when the accounts service answers 501.
  if (signUp.status == 501) GTEST_SKIP() << "the accounts service is not available";
  ASSERT_EQ(signUp.status, 200u) << signUp.body;
  const std::string token = signUp.json()["idToken"];
  const std::string uid = signUp.json()["localId"];
  EXPECT_GT(tokenExpiry(token), 0);

  const auto write =
      client.request("POST", kBase + ":commit",
                     json{{"writes",
                           {{{"update",
                              {{"name", kRoot + "/users/" + uid},
                               {"fields", {{"email", {{"stringValue", "sari@contoh.id"}}}}}}}}}}}
                         .dump(),
                     {{"Authorization", "Bearer " + token}});
  EXPECT_EQ(write.status, 200u) << write.body;

  std::string forged = token;
  // Changes the token's last character, A to B or anything else to A, so the forged token always
  // differs from the real one.
  forged.back() = forged.back() == 'A' ? 'B' : 'A';
  EXPECT_EQ(
      client.request("GET", kBase + "/users/" + uid, "", {{"Authorization", "Bearer " + forged}})
          .status,
      401u);

  WebSocketClient socket(port_);
  socket.send({{"type", "auth"}, {"idToken", token}});
  const auto answer = socket.next();
  ASSERT_TRUE(answer);
  EXPECT_EQ((*answer)["type"], "authOk");
  // The WebSocket sign-in reports the same uid that sign-up returned as localId.
  EXPECT_EQ((*answer)["uid"], uid);
}

}  // namespace
}  // namespace nusakerja::http
