/*
 * Parses one JSON request from the page, checks its shape step by step and either refuses it with
 * a fixed text or hands the address to the default URL handler. Each refusal answers once and
 * returns; on the open path the answer comes from the handler's completion instead.
 */
#include "bridge_commands.h"

#include <nlohmann/json.hpp>

#include "url_scope.h"

namespace nusakerja::host {

namespace {

constexpr std::string_view kInvalidRequest = "Permintaan ke aplikasi desktop tidak valid";
constexpr std::string_view kUnknownCommand = "Perintah tidak dikenal: ";
constexpr std::string_view kOutOfScope =
    "Alamat tidak diizinkan: hanya alamat http, https, mailto dan tel yang dapat dibuka";
constexpr std::string_view kWithRefused = "Membuka alamat dengan program tertentu tidak diizinkan";

CommandAnswer failure(std::string_view text) { return {false, std::string(text)}; }

}  // namespace

void BridgeCommands::handle(std::string_view request, const AnswerCallback& answer) {
  // Parsing without exceptions turns malformed text into a discarded value, which is not an object
  // and so gets the invalid-request answer.
  const auto message = nlohmann::json::parse(request, nullptr, /*allow_exceptions=*/false);
  if (!message.is_object() || !message.contains("command") || !message["command"].is_string()) {
    answer(failure(kInvalidRequest));
    return;
  }
  const auto command = message["command"].get<std::string>();
  if (command != "openUrl") {
    answer(failure(std::string(kUnknownCommand) + command));
    return;
  }

  const auto args = message.value("args", nlohmann::json());
  if (!args.is_object() || !args.contains("url") || !args["url"].is_string()) {
    answer(failure(kInvalidRequest));
    return;
  }
  // Opening with a chosen program is outside the permission set; only the default handler is used.
  if (args.contains("with")) {
    answer(failure(kWithRefused));
    return;
  }
  const auto url = inOpenUrlScope(args["url"].get<std::string>());
  if (!url) {
    answer(failure(kOutOfScope));
    return;
  }
  url_handler_.open(*url, [answer](std::optional<std::string> error) {
    answer(error ? CommandAnswer{false, std::move(*error)} : CommandAnswer{true, {}});
  });
}

}  // namespace nusakerja::host
