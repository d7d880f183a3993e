#pragma once

// The desktop host: builds the main window from its configuration on a platform, serves the
// embedded files under the app's origin and answers the page's bridge commands.

#include "bridge_commands.h"
#include "platform.h"

namespace nusakerja::host {

class DesktopHost {
 public:
  explicit DesktopHost(Platform& platform);

  // Creates the main window and runs until it is closed. Throws HostError.
  void run();

 private:
  Platform& platform_;
  BridgeCommands commands_;
};

}  // namespace nusakerja::host
