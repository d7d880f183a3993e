/*
 * Looks files up in the generated table by binary search and restores their bytes with Brotli's
 * one-shot decoder.
 */
#include "embedded_files.h"

#include <brotli/decode.h>

#include <algorithm>
#include <stdexcept>

namespace nusakerja::host {

const EmbeddedFile* findEmbeddedFile(std::string_view path) {
  const auto files = embeddedFiles();
  // Binary search relies on the table being sorted by path in the same order as std::string_view
  // comparison.
  const auto found = std::lower_bound(
      files.begin(), files.end(), path,
      [](const EmbeddedFile& file, std::string_view wanted) { return file.path < wanted; });
  return found != files.end() && found->path == path ? &*found : nullptr;
}

std::string decompress(const EmbeddedFile& file) {
  std::string bytes(file.original_size, '\0');
  std::size_t decoded_size = bytes.size();
  const auto result =
      BrotliDecoderDecompress(file.compressed.size(), file.compressed.data(), &decoded_size,
                              reinterpret_cast<uint8_t*>(bytes.data()));
  // Checking the decoded size as well catches data that decodes cleanly but to a shorter length
  // than recorded.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != file.original_size) {
    throw std::runtime_error("embedded file " + std::string(file.path) + " is damaged");
  }
  return bytes;
}

}  // namespace nusakerja::host
