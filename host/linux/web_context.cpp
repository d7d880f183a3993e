/*
 * Builds the WebKit context for the main window: website data and cache go to folders named by the
 * app identifier under the user's XDG data and cache directories, the app scheme is registered as
 * secure and CORS-enabled, and its requests are served by the SchemeHandler. serveRequest maps
 * each request to a path, calls the handler and turns the FileResponse into a WebKit response with
 * its status, type and length.
 */
#include "web_context.h"

#include <libsoup/soup.h>

#include <memory>
#include <string>

#include "../app_identity.h"
#include "../app_origin.h"
#include "../host_error.h"

namespace nusakerja::host::gtk_backend {

namespace {

// Joins base and identifier with the path separator, e.g. a base of ~/.cache gives
// ~/.cache/<identifier>.
std::string folderUnder(const char* base) {
  const GCharPtr path(
      g_build_filename(base, std::string(kAppIdentity.identifier).c_str(), nullptr));
  return path.get();
}

// The request's path when it addresses the app's host, e.g. "/index.html".
std::optional<std::string> appPath(WebKitURISchemeRequest* request) {
  // G_URI_FLAGS_ENCODED keeps percent escapes in the path as sent; a URI that does not parse gets
  // no path.
  GUri* uri = g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_ENCODED, nullptr);
  if (uri == nullptr) return std::nullopt;
  const char* host = g_uri_get_host(uri);
  std::optional<std::string> path;
  // A URL with an explicit port or user info gets no path, and so a not-found response, even on
  // the app host.
  if (host != nullptr && host == kAppHost && g_uri_get_port(uri) == -1 &&
      g_uri_get_userinfo(uri) == nullptr) {
    path = g_uri_get_path(uri);
  }
  g_uri_unref(uri);
  return path;
}

void serveRequest(WebKitURISchemeRequest* request, gpointer data) {
  const auto& serve_file = *static_cast<const SchemeHandler*>(data);
  const auto path = appPath(request);
  // Anything not addressed to the app host is answered with fileNotFound without calling the
  // handler.
  FileResponse file = path ? serve_file(*path) : fileNotFound();

  const std::size_t size = file.body.size();
  // The body moves to the heap and GBytes deletes it when its last reference goes, so the memory
  // stream reads it without a copy; size was taken before the move.
  auto body = std::make_unique<std::string>(std::move(file.body));
  GBytes* bytes = g_bytes_new_with_free_func(
      body->data(), size, [](gpointer owned) { delete static_cast<std::string*>(owned); },
      body.get());
  body.release();
  const GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
  // The stream holds its own reference to the bytes.
  g_bytes_unref(bytes);

  const std::string content_type(file.content_type);
  const GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(size)));
  webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(file.status),
                                        std::string(file.reason).c_str());
  webkit_uri_scheme_response_set_content_type(response.get(), content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", content_type.c_str());
  soup_message_headers_set_content_length(headers, static_cast<goffset>(size));
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

GObjectPtr<WebKitWebContext> createWebContext(SchemeHandler serve_file, bool automation) {
  const auto data_folder = folderUnder(g_get_user_data_dir());
  const auto cache_folder = folderUnder(g_get_user_cache_dir());
  const GObjectPtr<WebKitWebsiteDataManager> data_manager(
      webkit_website_data_manager_new("base-data-directory", data_folder.c_str(),
                                      "base-cache-directory", cache_folder.c_str(), nullptr));
  if (!data_manager) throw HostError("cannot create the web view's data manager");

  GObjectPtr<WebKitWebContext> context(
      webkit_web_context_new_with_website_data_manager(data_manager.get()));
  if (!context) throw HostError("cannot create the web context");

  const std::string scheme(kAppScheme);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context.get());
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  // The handler is moved into a heap copy owned by the context; the destroy notify deletes it when
  // the context lets go of the scheme.
  webkit_web_context_register_uri_scheme(
      context.get(), scheme.c_str(), serveRequest, new SchemeHandler(std::move(serve_file)),
      [](gpointer handler) { delete static_cast<SchemeHandler*>(handler); });

  // Automation stays off unless the option asked for it; WebDriver sessions can attach only when
  // it is on.
  webkit_web_context_set_automation_allowed(context.get(), automation ? TRUE : FALSE);
  return context;
}

}  // namespace nusakerja::host::gtk_backend
