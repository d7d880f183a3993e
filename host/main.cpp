// Nusakerja desktop host: one window showing the embedded front end.
// Exit status 0 when the window is closed; 101 with one line on standard error when the host, its
// window or its web view cannot be built. The only argument is `--automation`, which lets
// WebKitWebDriver control the window.

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "desktop_host.h"
#include "host_error.h"
#include "platform.h"

namespace {

constexpr int kFailureStatus = 101;

nusakerja::host::PlatformOptions parseArguments(int argc, char** argv) {
  nusakerja::host::PlatformOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--automation") {
      options.automation = true;
    } else {
      throw nusakerja::host::HostError("unknown argument: " + std::string(argument));
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const auto platform = nusakerja::host::createPlatform(parseArguments(argc, argv));
    nusakerja::host::DesktopHost host(*platform);
    host.run();
    return 0;
  } catch (const std::exception& error) {
    std::string line = error.what();
    for (char& c : line) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    std::fprintf(stderr, "nusakerja: %s\n", line.c_str());
    return kFailureStatus;
  }
}
