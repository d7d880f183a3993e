/*
 * Maps a path's extension to a Content-Type by a linear scan of a fixed table of 26 pairs. Only
 * the last path segment is examined, and the extension is what follows its last dot, lowercased in
 * ASCII.
 */
#include "content_type.h"

#include <array>
#include <utility>

#include "ascii.h"

namespace nusakerja::host {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 26> kContentTypes{{
    {"html", "text/html; charset=utf-8"},
    {"htm", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"webmanifest", "application/manifest+json"},
    {"txt", "text/plain; charset=utf-8"},
    {"xml", "application/xml"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"avif", "image/avif"},
    {"ico", "image/vnd.microsoft.icon"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"ttf", "font/ttf"},
    {"otf", "font/otf"},
    {"wasm", "application/wasm"},
    {"pdf", "application/pdf"},
    {"mp3", "audio/mpeg"},
    {"mp4", "video/mp4"},
}};

}  // namespace

std::string_view contentTypeForPath(std::string_view path) {
  // Cutting at the last slash first keeps a dot in a folder name out of the lookup, so
  // "/dir.d/file" has no extension.
  const auto slash = path.rfind('/');
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  // A name without a dot, or whose last dot is its first character, has no extension: "/LICENSE"
  // and "/.hidden" both get the bytes type.
  if (dot == std::string_view::npos || dot == 0) return "application/octet-stream";
  const auto extension = toLowerAscii(name.substr(dot + 1));
  for (const auto& [known, type] : kContentTypes) {
    if (extension == known) return type;
  }
  return "application/octet-stream";
}

}  // namespace nusakerja::host
