#pragma once

// The scope of the open-URL command: the address patterns "http://*", "https://*", "mailto:*" and
// "tel:*", checked with a strict URI parse.

#include <optional>
#include <string>
#include <string_view>

namespace nusakerja::host {

// When `url` is a well-formed absolute URI (RFC 3986: only its allowed characters, well-formed
// percent escapes) whose scheme, compared without regard to case, is http or https with a non-empty
// host, or mailto or tel, returns it with the scheme in lower case. Otherwise returns nothing.
std::optional<std::string> inOpenUrlScope(std::string_view url);

}  // namespace nusakerja::host
