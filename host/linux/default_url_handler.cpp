#include "default_url_handler.h"

#include <gdk/gdk.h>
#include <gio/gio.h>

#include "gobject_ptr.h"

namespace nusakerja::host::gtk_backend {

namespace {

constexpr std::string_view kNoHandler =
    "Tidak ada aplikasi yang terpasang untuk membuka alamat ini";
constexpr std::string_view kLaunchFailed = "Gagal membuka alamat: ";

struct PendingLaunch {
  DefaultUrlHandler::Done done;
  bool has_handler;
};

void onLaunched(GObject* /*source*/, GAsyncResult* result, gpointer data) {
  const std::unique_ptr<PendingLaunch> launch(static_cast<PendingLaunch*>(data));
  GError* raw_error = nullptr;
  if (g_app_info_launch_default_for_uri_finish(result, &raw_error)) {
    launch->done(std::nullopt);
    return;
  }
  const GErrorPtr error(raw_error);
  if (!launch->has_handler) {
    launch->done(std::string(kNoHandler));
  } else {
    launch->done(std::string(kLaunchFailed) + (error ? error->message : ""));
  }
}

}  // namespace

void GioDefaultUrlHandler::open(const std::string& url, Done done) {
  const GCharPtr scheme(g_uri_parse_scheme(url.c_str()));
  const GObjectPtr<GAppInfo> handler(scheme ? g_app_info_get_default_for_uri_scheme(scheme.get())
                                            : nullptr);
  GdkDisplay* display = gdk_display_get_default();
  const GObjectPtr<GdkAppLaunchContext> context(
      display ? gdk_display_get_app_launch_context(display) : nullptr);
  // GIO may still find a handler (a portal, a file handler) when the scheme has none of its own;
  // the lookup above only chooses the wording of a failure.
  auto launch = std::make_unique<PendingLaunch>(PendingLaunch{std::move(done), handler != nullptr});
  g_app_info_launch_default_for_uri_async(url.c_str(), G_APP_LAUNCH_CONTEXT(context.get()), nullptr,
                                          onLaunched, launch.release());
}

}  // namespace nusakerja::host::gtk_backend
