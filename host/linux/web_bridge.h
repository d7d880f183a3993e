#pragma once

// The bridge channel on WebKitGTK: injects the bridge scripts into the app's page and carries its
// commands to the host's handler, answering each through the script message's reply.

#include <webkit2/webkit2.h>

#include "../platform.h"

namespace nusakerja::host::gtk_backend {

class WebBridge {
 public:
  // Installs the bridge into `manager`, which belongs to `view`. Throws HostError.
  WebBridge(WebKitUserContentManager* manager, WebKitWebView* view, BridgeChannel channel);
  ~WebBridge();
  WebBridge(const WebBridge&) = delete;
  WebBridge& operator=(const WebBridge&) = delete;

 private:
  static gboolean onMessage(WebKitUserContentManager* manager, JSCValue* value,
                            WebKitScriptMessageReply* reply, gpointer self);

  WebKitUserContentManager* manager_;
  WebKitWebView* view_;
  BridgeChannel channel_;
};

}  // namespace nusakerja::host::gtk_backend
