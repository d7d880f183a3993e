/*
 * Decides whether a URL may go to the open-URL command, using a hand-written parse built from
 * small character-class checks. It splits off the scheme at the first colon and compares it in
 * lower case. For http and https, the rest must be "//", then an authority with a non-empty host
 * and a valid port, then an optional path, query and fragment. For mailto and tel, the rest only
 * needs to pass the path, query and fragment check. An accepted URL comes back rebuilt with the
 * lower-cased scheme; anything else gives nullopt.
 */
#include "url_scope.h"

#include "ascii.h"

namespace nusakerja::host {

namespace {

constexpr bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isHexDigit(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
constexpr bool isUnreserved(char c) {
  return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
constexpr bool isSubDelimiter(char c) {
  return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos;
}

// Every character is unreserved, a sub-delimiter, one of `extra`, or part of a "%XX" escape.
bool isMadeOf(std::string_view text, std::string_view extra) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      // An escape needs two more characters after the '%'. For "a%2" (size 3, i = 1), i + 2 is 3,
      // which is not below the size, so the text is refused.
      if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2])) {
        return false;
      }
      // Together with the loop's ++i, this moves past both hex digits of the escape.
      i += 2;
    } else if (!isUnreserved(c) && !isSubDelimiter(c) && extra.find(c) == std::string_view::npos) {
      return false;
    }
  }
  return true;
}

bool isScheme(std::string_view scheme) {
  // The scheme must start with a letter, so "1https" and " https" are refused here.
  if (scheme.empty() || !isAlpha(scheme.front())) return false;
  for (const char c : scheme) {
    if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

bool isPort(std::string_view port) {
  // Capping the length at five digits keeps the accumulated value at most 99999, well within
  // unsigned. An empty port, whether absent or written as "host:", ends with value 0 and is
  // accepted.
  if (port.size() > 5) return false;
  unsigned value = 0;
  for (const char c : port) {
    if (!isDigit(c)) return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value <= 65535;
}

// authority = [ userinfo "@" ] host [ ":" port ], with a host that is not empty.
bool isAuthorityWithHost(std::string_view authority) {
  // The last '@' ends the user info. The user info may hold ':' but not '@', so a URL with two '@'
  // characters fails the check below.
  const auto at = authority.rfind('@');
  if (at != std::string_view::npos) {
    if (!isMadeOf(authority.substr(0, at), ":")) return false;
    authority.remove_prefix(at + 1);
  }
  std::string_view port;
  if (authority.starts_with('[')) {
    const auto close = authority.find(']');
    // close == 1 is the empty literal "[]".
    if (close == std::string_view::npos || close == 1) return false;
    const auto literal = authority.substr(1, close - 1);
    for (const char c : literal) {
      // The bracketed literal is only checked for its characters: hex digits, ':' and '.'. It is
      // not checked as a real address.
      if (!isHexDigit(c) && c != ':' && c != '.') return false;
    }
    const auto rest = authority.substr(close + 1);
    if (!rest.empty()) {
      // After ']', only ":port" may follow.
      if (!rest.starts_with(':')) return false;
      port = rest.substr(1);
    }
  } else {
    const auto colon = authority.find(':');
    const auto host = authority.substr(0, colon);
    if (host.empty() || !isMadeOf(host, "")) return false;
    if (colon != std::string_view::npos) port = authority.substr(colon + 1);
  }
  return isPort(port);
}

// path, query and fragment: pchar plus "/" and "?", and at most one "#" that starts the fragment.
bool isPathQueryFragment(std::string_view text) {
  const auto hash = text.find('#');
  // A second '#' is refused, even though isMadeOf below allows '#' as a character.
  if (hash != std::string_view::npos && text.find('#', hash + 1) != std::string_view::npos) {
    return false;
  }
  return isMadeOf(text, ":@/?#");
}

}  // namespace

std::optional<std::string> inOpenUrlScope(std::string_view url) {
  const auto colon = url.find(':');
  // A URL without a colon is relative ("/lowongan"). "::::" has an empty scheme, which isScheme
  // refuses.
  if (colon == std::string_view::npos || !isScheme(url.substr(0, colon))) return std::nullopt;
  const auto scheme = toLowerAscii(url.substr(0, colon));
  const auto rest = url.substr(colon + 1);

  if (scheme == "http" || scheme == "https") {
    if (!rest.starts_with("//")) return std::nullopt;
    const auto hierarchy = rest.substr(2);
    const auto end = hierarchy.find_first_of("/?#");
    if (!isAuthorityWithHost(hierarchy.substr(0, end))) return std::nullopt;
    if (end != std::string_view::npos && !isPathQueryFragment(hierarchy.substr(end))) {
      return std::nullopt;
    }
  } else if (scheme == "mailto" || scheme == "tel") {
    if (!isPathQueryFragment(rest)) return std::nullopt;
  } else {
    return std::nullopt;
  }
  return scheme + ":" + std::string(rest);
}

}  // namespace nusakerja::host
