/*
 * Turns a request path into a response: an empty path or "/" maps to the main window's entry
 * document, the path is percent-decoded and looked up exactly, and a missing file answers 404
 * while a damaged one answers 500.
 */
#include "file_server.h"

#include <optional>
#include <stdexcept>

#include "app_identity.h"
#include "embedded_files.h"
#include "url.h"

namespace nusakerja::host {

namespace {

constexpr std::string_view kPlainText = "text/plain; charset=utf-8";

}  // namespace

FileResponse fileNotFound() { return {404, "Not Found", kPlainText, "Not found"}; }

FileResponse serveAppFile(std::string_view path) {
  const auto decoded = percentDecode(path == "/" || path.empty() ? kMainWindow.content_path : path);
  if (!decoded) return fileNotFound();
  const EmbeddedFile* file = findEmbeddedFile(*decoded);
  if (file == nullptr) return fileNotFound();
  try {
    return {200, "OK", file->content_type, decompress(*file)};
  } catch (const std::runtime_error&) {
    return {500, "Internal Server Error", kPlainText, "Damaged file"};
  }
}

}  // namespace nusakerja::host
