#pragma once

// Answers the web view's requests for files under the app's origin from the embedded table.

#include <string>
#include <string_view>

namespace nusakerja::host {

struct FileResponse {
  int status;  // 200, 404, or 500 for a damaged table entry
  std::string_view reason;
  std::string_view content_type;  // always set, also on errors
  std::string body;
};

// `path` is the path of the request's URL (percent-escaped, without query or fragment); "/" is
// the entry document. Unknown paths and malformed escapes answer 404.
FileResponse serveAppFile(std::string_view path);

// The answer for a request that names no embedded file (404).
FileResponse fileNotFound();

}  // namespace nusakerja::host
