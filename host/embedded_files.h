#pragma once

// The front-end files compiled into the executable: a read-only table, sorted by path, generated
// at build time from the built front end. Each file is stored Brotli-compressed.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace nusakerja::host {

struct EmbeddedFile {
  std::string_view path;  // absolute, e.g. "/index.html"
  std::span<const std::uint8_t> compressed;
  std::size_t original_size;
  std::string_view content_type;
};

// Every embedded file, sorted by path. Defined by the generated table.
std::span<const EmbeddedFile> embeddedFiles();

// The file at `path`, or nullptr.
const EmbeddedFile* findEmbeddedFile(std::string_view path);

// The file's original bytes. Throws std::runtime_error when the stored data does not decode to
// exactly `original_size` bytes.
std::string decompress(const EmbeddedFile& file);

}  // namespace nusakerja::host
