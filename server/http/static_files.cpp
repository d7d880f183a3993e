/*
 * Maps a URL path to a regular file under a canonical root folder, and picks a Content-Type from a
 * file's extension. resolveStaticFile percent-decodes the path and refuses NUL, backslash and any
 * segment starting with a dot. It joins the remaining segments onto the root and substitutes
 * index.html for a folder. It then canonicalises the result and checks that it still lies under
 * root and is a regular file. contentTypeOf is independent of it.
 */
#include "static_files.h"

#include <string>

#include "url.h"

namespace nusakerja::http {

std::optional<std::filesystem::path> resolveStaticFile(const std::filesystem::path& root,
                                                       std::string_view requestPath) {
  const auto decoded = percentDecode(requestPath);
  // The path must decode and start with '/', so a failed decode such as "/%zz" or a relative
  // "relative.html" gives none.
  if (!decoded || decoded->empty() || (*decoded)[0] != '/') return std::nullopt;
  // These checks run after decoding, so "/index.html%00.js" and backslash-separated ".." paths are
  // refused before any segment is looked at.
  if (decoded->find('\0') != std::string::npos || decoded->find('\\') != std::string::npos)
    return std::nullopt;
  std::filesystem::path file = root;
  std::size_t start = 1;
  // The <= also handles the last segment after the final slash. Empty segments from "//" or a
  // trailing slash are skipped. Example: "/assets/a b.js" yields "assets" then "a b.js".
  while (start <= decoded->size()) {
    std::size_t slash = decoded->find('/', start);
    if (slash == std::string::npos) slash = decoded->size();
    const std::string segment = decoded->substr(start, slash - start);
    if (!segment.empty()) {
      if (segment[0] == '.') return std::nullopt;  // "..", "." and hidden files
      file /= segment;
    }
    start = slash + 1;
  }
  std::error_code error;
  // A folder, including root itself for "/", is served through its index.html.
  if (std::filesystem::is_directory(file, error)) file /= "index.html";
  // Resolving symbolic links here turns link.txt, which points beside the folder, into its real
  // target for the check below.
  const auto canonical = std::filesystem::weakly_canonical(file, error);
  if (error) return std::nullopt;
  // Symbolic links must not lead outside the folder.
  const auto [rootEnd, fileIt] =
      std::mismatch(root.begin(), root.end(), canonical.begin(), canonical.end());
  // The comparison is by path element, so a sibling such as "site2" does not count as inside
  // "site". It relies on root being canonical, as the header requires.
  if (rootEnd != root.end()) return std::nullopt;
  // Missing files and folders without an index.html end here, for example "/assets" or
  // "/nothing.html".
  if (!std::filesystem::is_regular_file(canonical, error)) return std::nullopt;
  return canonical;
}

// Matching is case-sensitive, so "logo.PNG" falls through to application/octet-stream. Text types
// carry a UTF-8 charset.
std::string_view contentTypeOf(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  if (extension == ".html") return "text/html; charset=utf-8";
  if (extension == ".js" || extension == ".mjs") return "text/javascript; charset=utf-8";
  if (extension == ".css") return "text/css; charset=utf-8";
  if (extension == ".json" || extension == ".map") return "application/json; charset=utf-8";
  if (extension == ".svg") return "image/svg+xml";
  if (extension == ".png") return "image/png";
  if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
  if (extension == ".webp") return "image/webp";
  if (extension == ".ico") return "image/x-icon";
  if (extension == ".woff2") return "font/woff2";
  if (extension == ".woff") return "font/woff";
  if (extension == ".ttf") return "font/ttf";
  if (extension == ".pdf") return "application/pdf";
  if (extension == ".wasm") return "application/wasm";
  if (extension == ".txt") return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

}  // namespace nusakerja::http
