#pragma once

// The web context of the main window: the app's private origin served from the embedded files,
// registered as secure and CORS-enabled (never as local, which would break module scripts), and
// the fixed data and cache folders named by the identifier, so that the page's storage survives
// restarts.

#include <webkit2/webkit2.h>

#include "../platform.h"
#include "gobject_ptr.h"

namespace nusakerja::host::gtk_backend {

// Throws HostError.
GObjectPtr<WebKitWebContext> createWebContext(SchemeHandler serve_file, bool automation);

}  // namespace nusakerja::host::gtk_backend
