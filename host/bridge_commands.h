#pragma once

// The commands that the app's page may send through the bridge. There is one: "openUrl" with the
// argument object {url, with?}, which hands an address in the opener's scope to the system's
// default handler.

#include <string_view>

#include "platform.h"

namespace nusakerja::host {

class BridgeCommands {
 public:
  explicit BridgeCommands(DefaultUrlHandler& url_handler) : url_handler_(url_handler) {}

  // Handles one request {"command": text, "args": object} and answers it exactly once.
  void handle(std::string_view request, const AnswerCallback& answer);

 private:
  DefaultUrlHandler& url_handler_;
};

}  // namespace nusakerja::host
