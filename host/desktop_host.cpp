/*
 * Assembles the main window's specification from the fixed window settings, the embedded file
 * server and the bridge commands, then hands it to the platform and runs the platform's loop.
 */
#include "desktop_host.h"

#include "app_origin.h"
#include "embedded_files.h"

namespace nusakerja::host {

DesktopHost::DesktopHost(Platform& platform)
    : platform_(platform), commands_(platform.defaultUrlHandler()) {}

void DesktopHost::run() {
  MainWindowSpec config{
      .window = kMainWindow,
      .start_url = appUrl(kMainWindow.content_path),
      .icon_png = {},
      .serve_file = serveAppFile,
      .handle_command = [this](std::string_view request,
                               AnswerCallback answer) { commands_.handle(request, answer); },
  };
  // Without an embedded icon the window is built with an empty icon.
  if (const EmbeddedFile* icon = findEmbeddedFile("/app-icon.png")) {
    config.icon_png = decompress(*icon);
  }
  platform_.createMainWindow(std::move(config));
  platform_.run();
}

}  // namespace nusakerja::host
