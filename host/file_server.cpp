#include "file_server.h"

#include <optional>
#include <stdexcept>

#include "app_identity.h"
#include "embedded_files.h"

namespace nusakerja::host {

namespace {

constexpr std::string_view kPlainText = "text/plain; charset=utf-8";

std::optional<std::string> percentDecoded(std::string_view text) {
  const auto hexValue = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

}  // namespace

FileResponse fileNotFound() { return {404, "Not Found", kPlainText, "Not found"}; }

FileResponse serveAppFile(std::string_view path) {
  const auto decoded =
      percentDecoded(path == "/" || path.empty() ? kMainWindow.content_path : path);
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
