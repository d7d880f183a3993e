/*
 * Issues and checks HS256 ID tokens and keeps their 32-byte signing key in a file.
 * loadOrCreateSigningKey returns the key, reading an existing file or creating one. TokenSigner
 * takes that key and a project id: sign turns claims into header.payload.signature, and verify
 * reverses this, checking shape, algorithm and MAC before it parses the payload, then the claims,
 * project and expiry.
 */
#include "tokens.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "crypto_util.h"

namespace nusakerja::auth {

namespace {

using nlohmann::json;

constexpr std::string_view kKeyFileName = "auth-signing.key";
constexpr std::size_t kMaxTokenLength = 8192;
constexpr std::int64_t kClockSkewSeconds = 300;  // tolerated for "iat" after a clock change

// Closes the descriptor when it leaves scope, including when a later step throws; copying is
// deleted so that no two owners close the same descriptor.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// Builds the message from errno, so it must run right after the failing call or after the caller
// has restored errno.
[[noreturn]] void failFile(const std::string& what, const std::filesystem::path& file) {
  throw std::runtime_error(what + " " + file.string() + ": " + std::strerror(errno));
}

std::string readKey(const std::filesystem::path& file) {
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (fd.get() < 0) failFile("cannot open signing key", file);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) failFile("cannot inspect signing key", file);
  // Permissions are changed only when group or other bits are set, which leaves an owner-only file
  // untouched.
  if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::fchmod(fd.get(), S_IRUSR | S_IWUSR) != 0) {
    failFile("cannot restrict permissions of signing key", file);
  }
  // One spare byte lets an overlong file be noticed: a 40-byte file fills all 33 bytes, n is 33
  // rather than 32, and the key is refused, as is any shorter file.
  std::string key(crypto_auth_hmacsha256_KEYBYTES + 1, '\0');
  const ssize_t n = ::read(fd.get(), key.data(), key.size());
  if (n != static_cast<ssize_t>(crypto_auth_hmacsha256_KEYBYTES)) {
    throw std::runtime_error("signing key " + file.string() + " is damaged (wrong length)");
  }
  key.resize(crypto_auth_hmacsha256_KEYBYTES);
  return key;
}

json claimsToJson(const IdTokenClaims& claims, const std::string& issuer,
                  const std::string& projectId) {
  // sub and user_id both carry the uid; verify reads back only sub and the other flat claims, not
  // user_id or the nested provider data.
  json payload = {{"iss", issuer},
                  {"aud", projectId},
                  {"auth_time", claims.authTime},
                  {"user_id", claims.uid},
                  {"sub", claims.uid},
                  {"iat", claims.issuedAt},
                  {"exp", claims.expiresAt},
                  {"email", claims.email},
                  {"email_verified", claims.emailVerified},
                  {"firebase",
                   {{"identities", {{"email", json::array({claims.email})}}},
                    {"sign_in_provider", "password"}}},
                  {"jti", claims.tokenId}};
  if (!claims.displayName.empty()) payload["name"] = claims.displayName;
  return payload;
}

// Returns nullopt for bad base64url, unparsable JSON or JSON that is not an object; parsing with
// exceptions off yields a discarded value instead of throwing.
std::optional<json> decodeSegment(std::string_view segment) {
  const auto bytes = base64UrlDecode(segment);
  if (!bytes) return std::nullopt;
  json value = json::parse(*bytes, nullptr, /*allow_exceptions=*/false);
  if (!value.is_object()) return std::nullopt;
  return value;
}

// Fills out only when the claim exists with the expected JSON type; integers must be JSON
// integers, so a number sent as text fails.
template <typename T>
bool read(const json& object, const char* name, T& out) {
  const auto it = object.find(name);
  if (it == object.end()) return false;
  if constexpr (std::is_same_v<T, std::string>) {
    if (!it->is_string()) return false;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) return false;
  } else {
    if (!it->is_number_integer()) return false;
  }
  out = it->template get<T>();
  return true;
}

}  // namespace

std::string loadOrCreateSigningKey(const std::filesystem::path& dataDir) {
  ensureSodium();
  std::filesystem::create_directories(dataDir);
  const auto file = dataDir / kKeyFileName;
  // symlink_status inspects the name itself, so any entry there, even a symlink, counts as
  // existing and is handed to readKey, whose O_NOFOLLOW open refuses a symlink.
  if (std::filesystem::exists(std::filesystem::symlink_status(file))) return readKey(file);

  // Written to a private temporary file first and then linked into place, so that a crash or a
  // second process starting at the same time never leaves a partial key behind.
  std::string temporary = (dataDir / (std::string(kKeyFileName) + ".XXXXXX")).string();
  const FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (fd.get() < 0) failFile("cannot create signing key in", dataDir);
  const std::string key = randomBytes(crypto_auth_hmacsha256_KEYBYTES);
  const bool written =
      ::fchmod(fd.get(), S_IRUSR | S_IWUSR) == 0 &&
      ::write(fd.get(), key.data(), key.size()) == static_cast<ssize_t>(key.size()) &&
      ::fsync(fd.get()) == 0;
  // errno is saved after each step because the link and unlink calls below may overwrite it before
  // it is reported.
  const int writeError = errno;
  const bool linked = written && ::link(temporary.c_str(), file.c_str()) == 0;
  // Captured before unlink, which removes the temporary name in every case, so only the linked key
  // file is left in the directory.
  const int linkError = errno;
  ::unlink(temporary.c_str());
  if (!written) {
    errno = writeError;
    failFile("cannot write signing key", file);
  }
  if (!linked) {
    if (linkError == EEXIST) return readKey(file);  // another process was first
    errno = linkError;
    failFile("cannot store signing key", file);
  }
  return key;
}

// issuer_ can be built from projectId_ because projectId_ is declared first and so is initialized
// first.
TokenSigner::TokenSigner(std::string key, std::string projectId)
    : key_(std::move(key)),
      projectId_(std::move(projectId)),
      issuer_("https://securetoken.google.com/" + projectId_) {
  ensureSodium();
  if (key_.size() != crypto_auth_hmacsha256_KEYBYTES) {
    throw std::invalid_argument("signing key must be 32 bytes");
  }
}

std::string TokenSigner::signature(std::string_view signingInput) const {
  std::string mac(crypto_auth_hmacsha256_BYTES, '\0');
  crypto_auth_hmacsha256(reinterpret_cast<unsigned char*>(mac.data()),
                         reinterpret_cast<const unsigned char*>(signingInput.data()),
                         signingInput.size(), reinterpret_cast<const unsigned char*>(key_.data()));
  return mac;
}

std::string TokenSigner::sign(IdTokenClaims claims) const {
  if (claims.tokenId.empty()) claims.tokenId = randomToken(16);
  static const std::string header = base64UrlEncode(R"({"alg":"HS256","typ":"JWT"})");
  std::string token =
      header + '.' + base64UrlEncode(claimsToJson(claims, issuer_, projectId_).dump());
  // The MAC covers the encoded header, the dot and the encoded payload, exactly the prefix that
  // verify slices off before the last dot.
  const std::string mac = signature(token);
  return token + '.' + base64UrlEncode(mac);
}

std::variant<IdTokenClaims, TokenProblem> TokenSigner::verify(std::string_view token,
                                                              std::int64_t nowSeconds) const {
  if (token.size() > kMaxTokenLength) return TokenProblem::Malformed;
  const auto firstDot = token.find('.');
  const auto lastDot = token.rfind('.');
  // Exactly two dots are required: for "a.b.c.d" the first dot is at 1, the last at 5 and the next
  // after the first at 3, so the token is Malformed.
  if (firstDot == std::string_view::npos || firstDot == lastDot ||
      token.find('.', firstDot + 1) != lastDot) {
    return TokenProblem::Malformed;
  }
  const auto header = decodeSegment(token.substr(0, firstDot));
  const auto mac = base64UrlDecode(token.substr(lastDot + 1));
  // The algorithm is checked before the MAC, so a header naming any other algorithm is Malformed
  // even when a MAC is present; sign only ever writes HS256.
  if (!header || header->value("alg", json()) != "HS256" || !mac) return TokenProblem::Malformed;
  if (mac->size() != crypto_auth_hmacsha256_BYTES) return TokenProblem::BadSignature;
  const std::string_view signingInput = token.substr(0, lastDot);
  if (crypto_auth_hmacsha256_verify(reinterpret_cast<const unsigned char*>(mac->data()),
                                    reinterpret_cast<const unsigned char*>(signingInput.data()),
                                    signingInput.size(),
                                    reinterpret_cast<const unsigned char*>(key_.data())) != 0) {
    return TokenProblem::BadSignature;
  }

  // The payload is parsed only after the MAC has matched, so unsigned content never reaches claim
  // parsing.
  const auto payload = decodeSegment(token.substr(firstDot + 1, lastDot - firstDot - 1));
  if (!payload) return TokenProblem::Malformed;
  IdTokenClaims claims;
  std::string issuer;
  std::string audience;
  if (!read(*payload, "iss", issuer) || !read(*payload, "aud", audience) ||
      !read(*payload, "sub", claims.uid) || claims.uid.empty() ||
      !read(*payload, "iat", claims.issuedAt) || !read(*payload, "exp", claims.expiresAt) ||
      !read(*payload, "auth_time", claims.authTime) || !read(*payload, "email", claims.email) ||
      !read(*payload, "email_verified", claims.emailVerified) ||
      !read(*payload, "jti", claims.tokenId)) {
    return TokenProblem::Malformed;
  }
  if (payload->contains("name") && !read(*payload, "name", claims.displayName)) {
    return TokenProblem::Malformed;
  }
  if (issuer != issuer_ || audience != projectId_) return TokenProblem::WrongProject;
  // Expiry is exclusive: a token whose exp equals now is already Expired.
  if (claims.expiresAt <= nowSeconds) return TokenProblem::Expired;
  // iat may lie up to kClockSkewSeconds ahead: with now=1000, an iat of 1300 passes and 1301 is
  // Malformed; auth_time must not come after iat.
  if (claims.issuedAt > nowSeconds + kClockSkewSeconds || claims.authTime > claims.issuedAt) {
    return TokenProblem::Malformed;
  }
  return claims;
}

}  // namespace nusakerja::auth
