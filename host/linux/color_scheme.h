#pragma once

// Makes the web view follow the desktop's light/dark preference. WebKitGTK derives the page's
// prefers-color-scheme from the GTK settings (gtk-application-prefer-dark-theme and a "-dark"
// theme name), which GTK 3 keeps up to date from XSETTINGS; the freedesktop portal's
// "color-scheme" setting, which GTK 3 does not read, is applied to those settings here, at start
// and whenever it changes.

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <cstdint>

#include "gobject_ptr.h"

namespace nusakerja::host::gtk_backend {

class ColorSchemeFollower {
 public:
  explicit ColorSchemeFollower(GtkSettings* settings);
  ~ColorSchemeFollower();
  ColorSchemeFollower(const ColorSchemeFollower&) = delete;
  ColorSchemeFollower& operator=(const ColorSchemeFollower&) = delete;

 private:
  static void onProxyReady(GObject* source, GAsyncResult* result, gpointer self);
  static void onReadOne(GObject* source, GAsyncResult* result, gpointer self);
  static void onRead(GObject* source, GAsyncResult* result, gpointer self);
  static void onSignal(GDBusProxy* proxy, const char* sender, const char* signal,
                       GVariant* parameters, gpointer self);
  void read(const char* method, GAsyncReadyCallback callback);
  void apply(GVariant* value);

  GtkSettings* settings_;
  gboolean system_prefers_dark_;
  GObjectPtr<GCancellable> cancellable_;
  GObjectPtr<GDBusProxy> portal_;
};

}  // namespace nusakerja::host::gtk_backend
