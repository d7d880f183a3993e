#include "app_origin.h"

#include "ascii.h"

namespace nusakerja::host {

std::string appUrl(std::string_view path) {
  std::string url(kAppOrigin);
  if (!path.starts_with('/')) url += '/';
  url += path;
  return url;
}

bool isAppOriginUrl(std::string_view url) {
  constexpr std::string_view kBlob = "blob:";
  if (startsWithIgnoringCase(url, kBlob)) url.remove_prefix(kBlob.size());

  if (!startsWithIgnoringCase(url, kAppScheme)) return false;
  url.remove_prefix(kAppScheme.size());
  if (!url.starts_with("://")) return false;
  url.remove_prefix(3);
  // The authority ends at the first '/', '?' or '#'; it must be exactly the app's host (no user
  // information, no port, no other host that merely starts with it).
  const auto end = url.find_first_of("/?#");
  return url.substr(0, end) == kAppHost;
}

bool isAllowedNavigation(std::string_view url) {
  return isAppOriginUrl(url) || url == "about:blank" || url == "about:srcdoc";
}

}  // namespace nusakerja::host
