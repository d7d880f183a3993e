/*
 * Keeps GTK's prefer-dark setting in step with the desktop's color-scheme preference, read over
 * D-Bus from the settings portal. The constructor records GTK's current value and creates a proxy
 * asynchronously; once it exists, the follower listens for SettingChanged signals and reads the
 * current value with ReadOne, falling back to Read. Every reply and signal ends in apply. One
 * cancellable shared by all calls is cancelled in the destructor, and reply callbacks return
 * before using the follower when their call was cancelled.
 */
#include "color_scheme.h"

#include <cstring>

namespace nusakerja::host::gtk_backend {

namespace {

constexpr const char* kAppearance = "org.freedesktop.appearance";
constexpr const char* kColorScheme = "color-scheme";
// Values of the portal's color-scheme setting.
constexpr std::uint32_t kPreferDark = 1;
// Any other value leaves the value GTK had when the follower was created.
constexpr std::uint32_t kPreferLight = 2;

// Finishes a portal call: its reply, or nothing and the error.
GVariantPtr finish(GObject* source, GAsyncResult* result, GErrorPtr& error) {
  GError* raw_error = nullptr;
  GVariantPtr reply(g_dbus_proxy_call_finish(G_DBUS_PROXY(source), result, &raw_error));
  error.reset(raw_error);
  return reply;
}

// A cancelled call means that the follower is gone: its `self` must not be used.
bool isCancelled(const GErrorPtr& error) {
  return error && g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

}  // namespace

ColorSchemeFollower::ColorSchemeFollower(GtkSettings* settings)
    : settings_(settings), system_prefers_dark_(FALSE), cancellable_(g_cancellable_new()) {
  // Remembered once so that a scheme with neither preference restores GTK's own choice instead of
  // the last forced one.
  g_object_get(settings_, "gtk-application-prefer-dark-theme", &system_prefers_dark_, nullptr);
  g_dbus_proxy_new_for_bus(G_BUS_TYPE_SESSION, G_DBUS_PROXY_FLAGS_DO_NOT_LOAD_PROPERTIES, nullptr,
                           "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                           "org.freedesktop.portal.Settings", cancellable_.get(), onProxyReady,
                           this);
}

ColorSchemeFollower::~ColorSchemeFollower() {
  g_cancellable_cancel(cancellable_.get());
  // Signal handlers carry this follower as their data, so they are removed before it is gone.
  if (portal_) g_signal_handlers_disconnect_by_data(portal_.get(), this);
}

void ColorSchemeFollower::onProxyReady(GObject* /*source*/, GAsyncResult* result, gpointer self) {
  GError* raw_error = nullptr;
  GDBusProxy* proxy = g_dbus_proxy_new_for_bus_finish(result, &raw_error);
  const GErrorPtr error(raw_error);
  if (proxy == nullptr) return;  // no session bus: GTK's own settings still apply
  auto* follower = static_cast<ColorSchemeFollower*>(self);
  // The proxy is owned from here on; until then portal_ is empty and the destructor skips
  // disconnecting.
  follower->portal_.reset(proxy);
  g_signal_connect(proxy, "g-signal", G_CALLBACK(onSignal), follower);
  follower->read("ReadOne", onReadOne);
}

void ColorSchemeFollower::read(const char* method, GAsyncReadyCallback callback) {
  g_dbus_proxy_call(portal_.get(), method, g_variant_new("(ss)", kAppearance, kColorScheme),
                    G_DBUS_CALL_FLAGS_NONE, -1, cancellable_.get(), callback, this);
}

void ColorSchemeFollower::onReadOne(GObject* source, GAsyncResult* result, gpointer self) {
  GErrorPtr error;
  const GVariantPtr reply = finish(source, result, error);
  if (isCancelled(error)) return;
  auto* follower = static_cast<ColorSchemeFollower*>(self);
  if (reply) {
    follower->apply(reply.get());
  } else if (g_error_matches(error.get(), G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD)) {
    follower->read("Read", onRead);  // portals before version 2 have only Read
  }
}

void ColorSchemeFollower::onRead(GObject* source, GAsyncResult* result, gpointer self) {
  GErrorPtr error;
  const GVariantPtr reply = finish(source, result, error);
  if (reply && !isCancelled(error)) static_cast<ColorSchemeFollower*>(self)->apply(reply.get());
}

void ColorSchemeFollower::onSignal(GDBusProxy* /*proxy*/, const char* /*sender*/,
                                   const char* signal, GVariant* parameters, gpointer self) {
  if (std::strcmp(signal, "SettingChanged") != 0 ||
      !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ssv)"))) {
    return;
  }
  const char* name_space = nullptr;
  const char* key = nullptr;
  GVariant* raw_value = nullptr;
  g_variant_get(parameters, "(&s&sv)", &name_space, &key, &raw_value);
  // Owning the boxed value releases the reference that g_variant_get returns for "v".
  const GVariantPtr value(raw_value);
  if (std::strcmp(name_space, kAppearance) == 0 && std::strcmp(key, kColorScheme) == 0) {
    static_cast<ColorSchemeFollower*>(self)->apply(value.get());
  }
}

void ColorSchemeFollower::apply(GVariant* value) {
  // Replies and signals wrap the number in one or more variants (and a tuple for replies).
  GVariantPtr current(g_variant_ref(value));
  // For example, a ReadOne reply (<uint32 1>,) loses its one-element tuple and then its variant,
  // leaving uint32 1, which selects dark.
  while (g_variant_is_of_type(current.get(), G_VARIANT_TYPE_VARIANT) ||
         (g_variant_is_of_type(current.get(), G_VARIANT_TYPE_TUPLE) &&
          g_variant_n_children(current.get()) == 1)) {
    current.reset(g_variant_is_of_type(current.get(), G_VARIANT_TYPE_VARIANT)
                      ? g_variant_get_variant(current.get())
                      : g_variant_get_child_value(current.get(), 0));
  }
  // Anything that does not unwrap to a 32-bit unsigned number is ignored.
  if (!g_variant_is_of_type(current.get(), G_VARIANT_TYPE_UINT32)) return;
  const std::uint32_t scheme = g_variant_get_uint32(current.get());
  const gboolean prefer_dark = scheme == kPreferDark    ? TRUE
                               : scheme == kPreferLight ? FALSE
                                                        : system_prefers_dark_;
  g_object_set(settings_, "gtk-application-prefer-dark-theme", prefer_dark, nullptr);
}

}  // namespace nusakerja::host::gtk_backend
