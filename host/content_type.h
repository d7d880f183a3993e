#pragma once

#include <string_view>

namespace nusakerja::host {

// The Content-Type of an embedded file, chosen by its extension (case-insensitive). Texts carry
// their UTF-8 charset; an unknown extension is "application/octet-stream".
std::string_view contentTypeForPath(std::string_view path);

}  // namespace nusakerja::host
