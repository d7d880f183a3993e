/*
 * Builds the GTK toplevel that holds the web view, wires its key, scroll, policy and close signals
 * to static handlers that get this MainWindow as user data, and tears both down. The view gets its
 * own user content manager, into which the WebBridge is installed before the start URL loads.
 * Closing always ends in the window's destroy signal, which clears window_ and calls on_closed_,
 * whether close(), the page or the user closed it.
 */
#include "main_window.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cmath>
#include <string>

#include "../app_origin.h"
#include "../host_error.h"
#include "gobject_ptr.h"

namespace nusakerja::host::gtk_backend {

namespace {

// Decodes the PNG bytes through a pixbuf loader; any failure (empty data, no PNG loader, bad data)
// leaves the window's default icon. The loader is closed before its pixbuf is read, so the whole
// image is decoded first.
void setIcon(GtkWindow* window, const std::string& png) {
  if (png.empty()) return;
  const GObjectPtr<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type("png", nullptr));
  if (!loader) return;
  const bool loaded =
      gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(png.data()), png.size(),
                              nullptr) &&
      gdk_pixbuf_loader_close(loader.get(), nullptr);
  if (!loaded) return;
  // The pixbuf belongs to the loader; gtk_window_set_icon takes its own reference, so the icon
  // outlives the loader released at the end of this function.
  if (GdkPixbuf* icon = gdk_pixbuf_loader_get_pixbuf(loader.get())) {
    gtk_window_set_icon(window, icon);
  }
}

// Keys that zoom the page together with Ctrl: plus (also "=" and the keypad's plus), minus, zero.
enum class ZoomKey { kNone, kIn, kOut, kReset };

// Masking with GTK's default modifier mask drops lock keys such as Caps Lock and Num Lock; then
// Ctrl is required and Alt or Super refuse the key. Shift is allowed, which is why "=" and "+",
// and "-" and "_", give the same zoom.
ZoomKey zoomKeyOf(const GdkEventKey& event) {
  const auto modifiers = event.state & gtk_accelerator_get_default_mod_mask();
  if ((modifiers & GDK_CONTROL_MASK) == 0 || (modifiers & (GDK_MOD1_MASK | GDK_SUPER_MASK)) != 0) {
    return ZoomKey::kNone;
  }
  switch (event.keyval) {
    case GDK_KEY_plus:
    case GDK_KEY_equal:
    case GDK_KEY_KP_Add:
      return ZoomKey::kIn;
    case GDK_KEY_minus:
    case GDK_KEY_underscore:
    case GDK_KEY_KP_Subtract:
      return ZoomKey::kOut;
    case GDK_KEY_0:
    case GDK_KEY_KP_0:
    // With Num Lock off, the keypad's 0 arrives as Insert.
    case GDK_KEY_KP_Insert:
      return ZoomKey::kReset;
    default:
      return ZoomKey::kNone;
  }
}

}  // namespace

MainWindow::MainWindow(const MainWindowSpec& spec, WebKitWebContext* context, bool automation,
                       std::function<void()> on_closed)
    : on_closed_(std::move(on_closed)) {
  // The bridge's scripts and message handler go into this manager, which is handed to the view at
  // construction; the local reference is released when the constructor ends.
  const GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
  web_view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                           "user-content-manager", content.get(),
                                           "is-controlled-by-automation", automation, nullptr));
  if (web_view_ == nullptr) throw HostError("cannot create the web view");
  // Sinks the floating reference so this object holds one of its own besides the container's; the
  // destructor releases it after the window is destroyed.
  g_object_ref_sink(web_view_);
  bridge_ = std::make_unique<WebBridge>(content.get(), web_view_, spec.handle_command);

  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (window_ == nullptr) throw HostError("cannot create the window");
  GtkWindow* window = GTK_WINDOW(window_);
  const std::string title(spec.window.title);
  gtk_window_set_title(window, title.c_str());
  gtk_window_set_role(window, std::string(spec.window.label).c_str());
  gtk_window_set_default_size(window, spec.window.size.width, spec.window.size.height);
  // Only the minimum size is hinted; the zeroed rest is ignored because GDK_HINT_MIN_SIZE is the
  // only flag passed.
  GdkGeometry limits{};
  limits.min_width = spec.window.min_size.width;
  limits.min_height = spec.window.min_size.height;
  gtk_window_set_geometry_hints(window, nullptr, &limits, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(window, spec.window.resizable);
  gtk_window_set_decorated(window, spec.window.decorations);
  setIcon(window, spec.icon_png);

  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(web_view_));
  // Every handler gets this as user data, and the destructor disconnects them by that pointer, so
  // none of them runs on a MainWindow being destroyed.
  g_signal_connect(window_, "destroy", G_CALLBACK(onDestroyed), this);
  g_signal_connect(web_view_, "key-press-event", G_CALLBACK(onKeyPress), this);
  g_signal_connect(web_view_, "scroll-event", G_CALLBACK(onScroll), this);
  g_signal_connect(web_view_, "decide-policy", G_CALLBACK(onDecidePolicy), this);
  g_signal_connect(web_view_, "close", G_CALLBACK(onCloseRequested), this);

  // The load starts either way; when visible_and_focused is false the window is never shown here
  // but the page still loads.
  webkit_web_view_load_uri(web_view_, spec.start_url.c_str());
  if (spec.window.visible_and_focused) {
    gtk_widget_show_all(window_);
    gtk_widget_grab_focus(GTK_WIDGET(web_view_));
    gtk_window_present(window);
  }
}

// Disconnecting before destroying keeps the destroy signal from reaching onDestroyed, so
// on_closed_ is never called from the destructor. The bridge is reset before our reference to the
// view is dropped.
MainWindow::~MainWindow() {
  // Null once onDestroyed has run, so a window already closed is not destroyed twice.
  if (window_ != nullptr) {
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
  }
  if (web_view_ != nullptr) {
    g_signal_handlers_disconnect_by_data(web_view_, this);
    bridge_.reset();
    g_object_unref(web_view_);
  }
}

// Only destroys the window; clearing window_ and calling on_closed_ happen in onDestroyed. A
// second call does nothing because window_ is then null.
void MainWindow::close() {
  if (window_ != nullptr) gtk_widget_destroy(window_);
}

// nextZoomLevel computes the step from the view's current level; the view holds the only zoom
// state.
void MainWindow::zoom(ZoomDirection direction) {
  webkit_web_view_set_zoom_level(
      web_view_, nextZoomLevel(webkit_web_view_get_zoom_level(web_view_), direction));
}

void MainWindow::resetZoom() { webkit_web_view_set_zoom_level(web_view_, kDefaultZoom); }

// Returning TRUE consumes a zoom shortcut so the page never sees it; any other key goes on to the
// page.
gboolean MainWindow::onKeyPress(GtkWidget* /*widget*/, GdkEventKey* event, gpointer self) {
  auto* window = static_cast<MainWindow*>(self);
  switch (zoomKeyOf(*event)) {
    case ZoomKey::kIn:
      window->zoom(ZoomDirection::kIn);
      return TRUE;
    case ZoomKey::kOut:
      window->zoom(ZoomDirection::kOut);
      return TRUE;
    case ZoomKey::kReset:
      window->resetZoom();
      return TRUE;
    case ZoomKey::kNone:
      break;
  }
  return FALSE;
}

// Every Ctrl+scroll is consumed, including directions that don't zoom, so the page does not scroll
// while Ctrl is held.
gboolean MainWindow::onScroll(GtkWidget* /*widget*/, GdkEventScroll* event, gpointer self) {
  if ((event->state & GDK_CONTROL_MASK) == 0) return FALSE;
  auto* window = static_cast<MainWindow*>(self);
  switch (event->direction) {
    case GDK_SCROLL_UP:
      window->zoom(ZoomDirection::kIn);
      break;
    case GDK_SCROLL_DOWN:
      window->zoom(ZoomDirection::kOut);
      break;
    case GDK_SCROLL_SMOOTH:
      // Touchpads send small steps: zoom once per whole notch's worth of scrolling.
      window->scroll_delta_ += event->delta_y;
      // scroll_delta_ carries the remainder between events, and negative delta_y is scrolling up:
      // deltas of -0.4 three times reach -1.2, zoom in once and keep -0.2 for the next event.
      while (std::abs(window->scroll_delta_) >= 1.0) {
        const bool up = window->scroll_delta_ < 0;
        window->zoom(up ? ZoomDirection::kIn : ZoomDirection::kOut);
        window->scroll_delta_ += up ? 1.0 : -1.0;
      }
      break;
    default:
      break;
  }
  return TRUE;
}

// Navigations load only when isAllowedNavigation accepts their URI; one with no URI is refused.
// New-window requests are always ignored, so no second view appears. Other decisions return FALSE
// and are left to WebKit's default handling.
gboolean MainWindow::onDecidePolicy(WebKitWebView* /*view*/, WebKitPolicyDecision* decision,
                                    WebKitPolicyDecisionType type, gpointer /*self*/) {
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
      WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
          WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
      if (uri != nullptr && isAllowedNavigation(uri)) {
        webkit_policy_decision_use(decision);
      } else {
        webkit_policy_decision_ignore(decision);
      }
      return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      webkit_policy_decision_ignore(decision);
      return TRUE;
    default:
      return FALSE;
  }
}

// The page's window.close() request destroys the window the same way close() does.
void MainWindow::onCloseRequested(WebKitWebView* /*view*/, gpointer self) {
  static_cast<MainWindow*>(self)->close();
}

// window_ is cleared first so a later close() or the destructor does not destroy the window again.
void MainWindow::onDestroyed(GtkWidget* /*widget*/, gpointer self) {
  auto* window = static_cast<MainWindow*>(self);
  window->window_ = nullptr;
  if (window->on_closed_) window->on_closed_();
}

}  // namespace nusakerja::host::gtk_backend
