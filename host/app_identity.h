#pragma once

// The application's identity and the configuration of its one window, fixed at build time.

#include <string_view>

namespace nusakerja::host {

struct NumericVersion {
  int major;
  int minor;
  int patch;
  int build;
};

struct AppIdentity {
  std::string_view product_name;
  std::string_view version;
  NumericVersion numeric_version;  // of the Windows version resource and the automation session
  // Names the per-user data and cache folders and the window class.
  std::string_view identifier;
  std::string_view description;
};

inline constexpr AppIdentity kAppIdentity{
    .product_name = "Nusakerja",
    .version = "1.0.0-rc.1",
    .numeric_version = {1, 0, 0, 0},
    .identifier = "com.nusakerja.desktop",
    .description = "Aplikasi belajar Nusakerja",
};

struct Size {
  int width;
  int height;
};

// The main window. Settings not listed here (position, fullscreen, always-on-top, transparency,
// user agent, background colour, proxy) keep the platform's defaults.
struct WindowConfig {
  std::string_view label;
  std::string_view title;
  std::string_view content_path;  // embedded entry document
  Size size;                      // logical pixels
  Size min_size;                  // logical pixels; there is no maximum
  bool resizable;
  bool decorations;
  bool visible_and_focused;
};

inline constexpr WindowConfig kMainWindow{
    .label = "main",
    .title = "Nusakerja",
    .content_path = "/index.html",
    .size = {1180, 740},
    .min_size = {800, 560},
    .resizable = true,
    .decorations = true,
    .visible_and_focused = true,
};

}  // namespace nusakerja::host
