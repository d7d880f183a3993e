#pragma once

// The one interface between the host and the platform it runs on: the window with its web view,
// the scheme handler that serves the app's origin, the bridge channel that carries the page's
// commands, and the system's default URL handler. Linux: GTK 3 + WebKitGTK (linux/).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app_identity.h"
#include "file_server.h"

namespace nusakerja::host {

// The answer to one bridge command: success, or a failure with its error text.
struct CommandAnswer {
  bool ok;
  std::string error;
};

using AnswerCallback = std::function<void(CommandAnswer)>;

// Serves a request for `path` under the app's origin (see serveAppFile).
using SchemeHandler = std::function<FileResponse(std::string_view path)>;

// Receives one command from the app's page (a JSON text {"command", "args"}) and answers it,
// possibly later, through the callback.
using BridgeChannel = std::function<void(std::string_view request, AnswerCallback answer)>;

struct MainWindowSpec {
  WindowConfig window;
  std::string start_url;
  std::string icon_png;  // window icon; empty for none
  SchemeHandler serve_file;
  BridgeChannel handle_command;
};

class DefaultUrlHandler {
 public:
  using Done = std::function<void(std::optional<std::string> error)>;
  virtual ~DefaultUrlHandler() = default;
  // Hands an address to the system's default handler for it; calls `done` with nothing once the
  // hand-over succeeded, or with an error text.
  virtual void open(const std::string& url, Done done) = 0;
};

struct PlatformOptions {
  // Lets WebKitWebDriver (or the platform's driver) control the main window.
  bool automation = false;
};

class Platform {
 public:
  virtual ~Platform() = default;
  // Creates the main window with its web view and loads `spec.start_url`. Throws HostError.
  virtual void createMainWindow(MainWindowSpec spec) = 0;
  virtual DefaultUrlHandler& defaultUrlHandler() = 0;
  // Runs the event loop until the main window is closed.
  virtual void run() = 0;
};

// The platform of this build. Throws HostError when it cannot start (e.g. no display).
std::unique_ptr<Platform> createPlatform(const PlatformOptions& options);

}  // namespace nusakerja::host
