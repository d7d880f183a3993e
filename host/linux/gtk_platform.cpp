#include "gtk_platform.h"

#include <gtk/gtk.h>

#include <string>

#include "../app_identity.h"
#include "../host_error.h"
#include "web_context.h"

namespace nusakerja::host {

std::unique_ptr<Platform> createPlatform(const PlatformOptions& options) {
  return std::make_unique<gtk_backend::GtkPlatform>(options);
}

}  // namespace nusakerja::host

namespace nusakerja::host::gtk_backend {

namespace {

// The host logs nothing: messages of GLib, GTK and WebKit in this process are dropped.
GLogWriterOutput dropLogMessage(GLogLevelFlags /*level*/, const GLogField* /*fields*/,
                                gsize /*count*/, gpointer /*data*/) {
  return G_LOG_WRITER_HANDLED;
}

void dropText(const gchar* /*text*/) {}

}  // namespace

GtkPlatform::GtkPlatform(const PlatformOptions& options) : options_(options) {
  g_log_set_writer_func(dropLogMessage, nullptr, nullptr);
  g_set_print_handler(dropText);
  g_set_printerr_handler(dropText);

  // The window class (X11) and application id (Wayland) are the identifier.
  const std::string identifier(kAppIdentity.identifier);
  g_set_prgname(identifier.c_str());
  gdk_set_program_class(identifier.c_str());
  g_set_application_name(std::string(kAppIdentity.product_name).c_str());

  if (!gtk_init_check(nullptr, nullptr)) {
    throw HostError("cannot open a display (neither DISPLAY nor WAYLAND_DISPLAY is usable)");
  }
  color_scheme_ = std::make_unique<ColorSchemeFollower>(gtk_settings_get_default());
}

GtkPlatform::~GtkPlatform() {
  window_.reset();
  color_scheme_.reset();
  if (context_) g_signal_handlers_disconnect_by_data(context_.get(), this);
}

void GtkPlatform::createMainWindow(MainWindowSpec spec) {
  context_ = createWebContext(std::move(spec.serve_file), options_.automation);
  if (options_.automation) {
    g_signal_connect(context_.get(), "automation-started", G_CALLBACK(onAutomationStarted), this);
  }
  window_ = std::make_unique<MainWindow>(spec, context_.get(), options_.automation, [this] {
    window_open_ = false;
    gtk_main_quit();
  });
  window_open_ = true;
}

void GtkPlatform::run() {
  if (window_open_) gtk_main();
}

void GtkPlatform::onAutomationStarted(WebKitWebContext* /*context*/,
                                      WebKitAutomationSession* session, gpointer self) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, std::string(kAppIdentity.product_name).c_str());
  const auto& version = kAppIdentity.numeric_version;
  webkit_application_info_set_version(info, static_cast<guint64>(version.major),
                                      static_cast<guint64>(version.minor),
                                      static_cast<guint64>(version.patch));
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(onAutomationWantsView), self);
  g_signal_connect(session, "will-close", G_CALLBACK(onAutomationEnding), self);
}

// The session drives the main window: every browsing context it asks for is the main view, since
// the host has one window only.
WebKitWebView* GtkPlatform::onAutomationWantsView(WebKitAutomationSession* /*session*/,
                                                  gpointer self) {
  auto* platform = static_cast<GtkPlatform*>(self);
  return platform->window_open_ ? platform->window_->webView() : nullptr;
}

// Closing the automation session closes the window, which ends the host.
void GtkPlatform::onAutomationEnding(WebKitAutomationSession* /*session*/, gpointer self) {
  auto* platform = static_cast<GtkPlatform*>(self);
  if (platform->window_open_) platform->window_->close();
}

}  // namespace nusakerja::host::gtk_backend
