// Percent-decoding of URL path segments and query values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nusakerja {

/** Decodes %XX escapes; none when an escape is malformed. '+' stays '+' (path rules). */
std::optional<std::string> percentDecode(std::string_view text);

}  // namespace nusakerja
