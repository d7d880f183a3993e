/*
 * Checks a page origin against a fixed list by exact string match, and builds the http origins
 * under which a browser reaches this server's own host and port.
 */
#include "origin_policy.h"

#include <algorithm>

namespace nusakerja::http {

bool OriginPolicy::allows(std::string_view origin) const {
  return std::find(origins_.begin(), origins_.end(), origin) != origins_.end();
}

std::vector<std::string> ownOrigins(std::string_view host, unsigned short port) {
  const std::string suffix = ":" + std::to_string(port);
  const bool loopback = host == "127.0.0.1" || host == "localhost" || host == "::1";
  if (loopback) {
    return {"http://127.0.0.1" + suffix, "http://localhost" + suffix, "http://[::1]" + suffix};
  }
  const bool ipv6 = host.find(':') != std::string_view::npos;
  return {"http://" + (ipv6 ? "[" + std::string(host) + "]" : std::string(host)) + suffix};
}

}  // namespace nusakerja::http
