/*
 * Drives BridgeCommands with JSON texts through a recording URL handler, counting answers and
 * keeping the last one. The handler records each address and completes at once with its preset
 * failure, so an empty failure means success. The tests check that an address in scope is handed
 * over in its rewritten form, that the handler's failure text reaches the page unchanged, and that
 * every refused request answers once with a failure whose text starts with the expected message
 * while nothing is opened.
 */
#include "bridge_commands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace nusakerja::host {
namespace {

// Records the addresses handed over and answers with a preset result.
class RecordingUrlHandler final : public DefaultUrlHandler {
 public:
  void open(const std::string& url, Done done) override {
    opened.push_back(url);
    // Completing synchronously inside open means handle has answered before send returns, so the
    // Outcome that send returns is complete.
    done(failure);
  }
  std::vector<std::string> opened;
  std::optional<std::string> failure;
};

struct Outcome {
  int answers = 0;
  CommandAnswer last{};
};

Outcome send(BridgeCommands& commands, std::string_view request) {
  Outcome outcome;
  // Counting calls lets a test tell a missing or repeated answer from a single one.
  commands.handle(request, [&outcome](CommandAnswer answer) {
    ++outcome.answers;
    outcome.last = std::move(answer);
  });
  return outcome;
}

TEST(BridgeCommands, OpensAnAddressInScopeAndAnswersSuccess) {
  RecordingUrlHandler handler;
  BridgeCommands commands(handler);
  const auto outcome =
      send(commands, R"({"command":"openUrl","args":{"url":"HTTPS://nusakerja.id/a?b=1"}})");
  EXPECT_EQ(outcome.answers, 1);
  EXPECT_TRUE(outcome.last.ok);
  // The expected address has its scheme lowercased while the rest keeps its case, so the handler
  // must receive the form returned by inOpenUrlScope, not the page's text.
  EXPECT_EQ(handler.opened, std::vector<std::string>{"https://nusakerja.id/a?b=1"});
}

TEST(BridgeCommands, PassesTheHandlersFailureTextOn) {
  RecordingUrlHandler handler;
  handler.failure = "Tidak ada aplikasi yang terpasang untuk membuka alamat ini";
  BridgeCommands commands(handler);
  const auto outcome = send(commands, R"({"command":"openUrl","args":{"url":"tel:+6221555"}})");
  EXPECT_EQ(outcome.answers, 1);
  EXPECT_FALSE(outcome.last.ok);
  EXPECT_EQ(outcome.last.error, *handler.failure);
}

struct RefusedCase {
  const char* name;
  const char* request;
  const char* error_starts_with;
};

class RefusedCommand : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedCommand, AnswersFailureWithoutOpeningAnything) {
  RecordingUrlHandler handler;
  BridgeCommands commands(handler);
  const auto outcome = send(commands, GetParam().request);
  EXPECT_EQ(outcome.answers, 1);
  EXPECT_FALSE(outcome.last.ok);
  EXPECT_TRUE(outcome.last.error.starts_with(GetParam().error_starts_with)) << outcome.last.error;
  EXPECT_TRUE(handler.opened.empty());
}

// WithProgram and WithNull expect the same refusal because the command refuses on the key's
// presence; the last argument names each generated test after the case's name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommand,
    testing::Values(
        RefusedCase{"FileAddress", R"({"command":"openUrl","args":{"url":"file:///etc/passwd"}})",
                    "Alamat tidak diizinkan"},
        RefusedCase{"JavascriptAddress",
                    R"j({"command":"openUrl","args":{"url":"javascript:alert(1)"}})j",
                    "Alamat tidak diizinkan"},
        RefusedCase{"WithProgram",
                    R"({"command":"openUrl","args":{"url":"https://a.id","with":"firefox"}})",
                    "Membuka alamat dengan program tertentu tidak diizinkan"},
        RefusedCase{"WithNull",
                    R"({"command":"openUrl","args":{"url":"https://a.id","with":null}})",
                    "Membuka alamat dengan program tertentu tidak diizinkan"},
        RefusedCase{"UrlNotText", R"({"command":"openUrl","args":{"url":42}})",
                    "Permintaan ke aplikasi desktop tidak valid"},
        RefusedCase{"NoArgs", R"({"command":"openUrl"})",
                    "Permintaan ke aplikasi desktop tidak valid"},
        RefusedCase{"ArgsNotObject", R"({"command":"openUrl","args":"https://a.id"})",
                    "Permintaan ke aplikasi desktop tidak valid"},
        RefusedCase{"UnknownCommand", R"({"command":"revealItemInDir","args":{"path":"/"}})",
                    "Perintah tidak dikenal: revealItemInDir"},
        RefusedCase{"NotJson", "openUrl https://a.id",
                    "Permintaan ke aplikasi desktop tidak valid"},
        RefusedCase{"NotObject", "[1,2]", "Permintaan ke aplikasi desktop tidak valid"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

}  // namespace
}  // namespace nusakerja::host
