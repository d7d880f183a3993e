#pragma once

// The main window: a GTK window holding the web view, configured from the window table, with the
// zoom keys, Ctrl with the mouse wheel, navigation kept on the app's origin and no new windows.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>

#include "../platform.h"
#include "../zoom.h"
#include "web_bridge.h"

namespace nusakerja::host::gtk_backend {

class MainWindow {
 public:
  // Builds the window and loads the start page; `on_closed` runs once the window is gone.
  // Throws HostError.
  MainWindow(const MainWindowSpec& spec, WebKitWebContext* context, bool automation,
             std::function<void()> on_closed);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  WebKitWebView* webView() const { return web_view_; }
  void close();

 private:
  static gboolean onKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer self);
  static gboolean onScroll(GtkWidget* widget, GdkEventScroll* event, gpointer self);
  static gboolean onDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);
  static void onCloseRequested(WebKitWebView* view, gpointer self);
  static void onDestroyed(GtkWidget* widget, gpointer self);
  void zoom(ZoomDirection direction);
  void resetZoom();

  GtkWidget* window_ = nullptr;  // owned by GTK's list of toplevels until destroyed
  WebKitWebView* web_view_ = nullptr;
  std::unique_ptr<WebBridge> bridge_;
  std::function<void()> on_closed_;
  double scroll_delta_ = 0;
};

}  // namespace nusakerja::host::gtk_backend
