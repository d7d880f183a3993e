#pragma once

// The private origin under which the embedded files are served. It never changes: the web view
// keeps the front end's local store and the sign-in per origin.

#include <string>
#include <string_view>

namespace nusakerja::host {

inline constexpr std::string_view kAppScheme = "nusakerja";
inline constexpr std::string_view kAppHost = "app";
inline constexpr std::string_view kAppOrigin = "nusakerja://app";

// The address of an embedded file, e.g. "/index.html" -> "nusakerja://app/index.html".
std::string appUrl(std::string_view path);

// True when the address belongs to the app's origin: "nusakerja://app" with an optional path,
// query or fragment (the scheme in any case), or a blob: address created by the app's pages.
bool isAppOriginUrl(std::string_view url);

// True when a frame may navigate to the address: the app's origin, or the empty documents
// "about:blank" and "about:srcdoc" that inherit their parent's origin.
bool isAllowedNavigation(std::string_view url);

}  // namespace nusakerja::host
