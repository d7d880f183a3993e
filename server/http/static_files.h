// The built front end served from a folder (browser mode).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace nusakerja::http {

/** The file a request path names inside `root` (a canonical folder): "/" and folders give their
 *  index.html. None for paths that leave the folder, hidden names, malformed escapes or missing
 *  files. */
std::optional<std::filesystem::path> resolveStaticFile(const std::filesystem::path& root,
                                                       std::string_view requestPath);

/** The Content-Type for a file name. */
std::string_view contentTypeOf(const std::filesystem::path& file);

}  // namespace nusakerja::http
