/*
 * Installs the page bridge on a view's user content manager: two user scripts injected at document
 * start into the top frame of app pages, one in the bridge's isolated world and one in the page's
 * world, and a message handler with reply registered in that isolated world. Each message is
 * checked against the view's current address, passed as text to the BridgeChannel and answered
 * through a PendingReply shared with the answer callback.
 */
#include "web_bridge.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "../app_origin.h"
#include "../host_error.h"
#include "bridge_scripts.h"
#include "gobject_ptr.h"

namespace nusakerja::host::gtk_backend {

namespace {

// Null-terminated URL pattern list, as WebKit requires; the scripts run only on pages matching it.
constexpr const char* kAppPages[] = {"nusakerja://app/*", nullptr};
constexpr std::string_view kNotFromApp = "Perintah hanya diterima dari halaman aplikasi";

// Keeps a script message's reply until the command is answered; a command dropped without an
// answer still releases it (WebKit then answers undefined, which the page reads as a failure).
class PendingReply {
 public:
  // Takes its own references to the reply and the JS context, so both outlive the signal handler
  // while a command is answered later.
  PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)),
        context_(JSC_CONTEXT(g_object_ref(context))) {}
  ~PendingReply() { webkit_script_message_reply_unref(reply_); }
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;

  void answer(const CommandAnswer& answer) {
    // Only the first answer is sent; later calls are dropped.
    if (answered_) return;
    answered_ = true;
    // Sent to the page as a JSON string; with nlohmann's sorted keys a success reads
    // {"error":"","ok":true}.
    const nlohmann::json text = {{"ok", answer.ok}, {"error", answer.error}};
    const GObjectPtr<JSCValue> value(jsc_value_new_string(context_.get(), text.dump().c_str()));
    webkit_script_message_reply_return_value(reply_, value.get());
  }

 private:
  WebKitScriptMessageReply* reply_;
  GObjectPtr<JSCContext> context_;
  bool answered_ = false;
};

WebKitUserScript* userScript(const char* source, const char* world) {
  return world == nullptr
             ? webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kAppPages,
                                      nullptr)
             : webkit_user_script_new_for_world(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world,
                                                kAppPages, nullptr);
}

// The manager keeps its own reference to the script, so the one from userScript is released here.
void addScript(WebKitUserContentManager* manager, WebKitUserScript* script) {
  webkit_user_content_manager_add_script(manager, script);
  webkit_user_script_unref(script);
}

}  // namespace

WebBridge::WebBridge(WebKitUserContentManager* manager, WebKitWebView* view, BridgeChannel channel)
    : manager_(manager), view_(view), channel_(std::move(channel)) {
  // The signal detail is the handler name, so only messages sent to kBridgeHandler reach
  // onMessage.
  const std::string signal = std::string("script-message-with-reply-received::") + kBridgeHandler;
  g_signal_connect(manager_, signal.c_str(), G_CALLBACK(onMessage), this);
  if (!webkit_user_content_manager_register_script_message_handler_with_reply(
          manager_, kBridgeHandler, kBridgeWorld)) {
    throw HostError("cannot register the bridge's message handler");
  }
  addScript(manager_, userScript(kIsolatedWorldScript, kBridgeWorld));
  addScript(manager_, userScript(kPageWorldScript, nullptr));
}

WebBridge::~WebBridge() { g_signal_handlers_disconnect_by_data(manager_, this); }

gboolean WebBridge::onMessage(WebKitUserContentManager* /*manager*/, JSCValue* value,
                              WebKitScriptMessageReply* reply, gpointer self) {
  auto* bridge = static_cast<WebBridge*>(self);
  // Made before the checks so every path answers through it; shared because the channel may keep
  // the callback and call it after onMessage returns.
  auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(value));
  // The scripts are injected only into the app's pages; a message from anywhere else (the page
  // navigated away meanwhile) is refused.
  const char* page = webkit_web_view_get_uri(bridge->view_);
  // A message that is not a string gets the same refusal as one from outside the app.
  if (page == nullptr || !isAppOriginUrl(page) || !jsc_value_is_string(value)) {
    pending->answer({false, std::string(kNotFromApp)});
    return TRUE;
  }
  const GCharPtr request(jsc_value_to_string(value));
  bridge->channel_(request.get(),
                   [pending](const CommandAnswer& answer) { pending->answer(answer); });
  // TRUE tells WebKit the reply is taken care of, even when the answer comes later.
  return TRUE;
}

}  // namespace nusakerja::host::gtk_backend
