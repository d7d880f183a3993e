/*
 * Implements the host's Platform on GTK. The constructor silences GLib output, names the program
 * and opens the display; createMainWindow builds the web context and the single MainWindow; run
 * enters the GTK main loop only while that window is open. With automation on, sessions are routed
 * to that same window.
 */
#pragma once

// The Linux platform: GTK 3 and WebKitGTK 4.1.

#include <webkit2/webkit2.h>

#include <memory>

#include "../platform.h"
#include "color_scheme.h"
#include "default_url_handler.h"
#include "gobject_ptr.h"
#include "main_window.h"

namespace nusakerja::host::gtk_backend {

class GtkPlatform final : public Platform {
 public:
  // Opens the display. Throws HostError.
  explicit GtkPlatform(const PlatformOptions& options);
  ~GtkPlatform() override;
  GtkPlatform(const GtkPlatform&) = delete;
  GtkPlatform& operator=(const GtkPlatform&) = delete;

  void createMainWindow(MainWindowSpec spec) override;
  DefaultUrlHandler& defaultUrlHandler() override { return url_handler_; }
  void run() override;

 private:
  static void onAutomationStarted(WebKitWebContext* context, WebKitAutomationSession* session,
                                  gpointer self);
  static WebKitWebView* onAutomationWantsView(WebKitAutomationSession* session, gpointer self);
  static void onAutomationEnding(WebKitAutomationSession* session, gpointer self);

  PlatformOptions options_;
  GioDefaultUrlHandler url_handler_;
  std::unique_ptr<ColorSchemeFollower> color_scheme_;
  GObjectPtr<WebKitWebContext> context_;
  std::unique_ptr<MainWindow> window_;
  // Cleared by the window's close callback before gtk_main_quit, so run and the automation
  // callbacks never reach a destroyed window.
  bool window_open_ = false;
};

}  // namespace nusakerja::host::gtk_backend
