// Which page origins may call the server from a browser or a web view: answers CORS and checks
// the Origin header of WebSocket handshakes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nusakerja::http {

class OriginPolicy {
 public:
  explicit OriginPolicy(std::vector<std::string> origins) : origins_(std::move(origins)) {}
  bool allows(std::string_view origin) const;
  const std::vector<std::string>& origins() const { return origins_; }

 private:
  std::vector<std::string> origins_;
};

/** The desktop host's origin. */
inline constexpr std::string_view kDesktopOrigin = "nusakerja://app";

/** The origins under which a browser reaches this server itself: http://HOST:PORT, and for a
 *  loopback HOST also its other loopback names. */
std::vector<std::string> ownOrigins(std::string_view host, unsigned short port);

/** The headers the front end's SDKs send cross-origin; preflights allow exactly these. */
inline constexpr std::string_view kAllowedHeaders =
    "Authorization, Content-Type, X-Client-Version, X-Firebase-gmpid, X-Firebase-Client, "
    "X-Firebase-AppCheck, X-Firebase-Locale";
inline constexpr std::string_view kAllowedMethods = "GET, POST, PATCH, DELETE, OPTIONS";

}  // namespace nusakerja::http
