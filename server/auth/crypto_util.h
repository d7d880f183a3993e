// Small wrappers over libsodium: random values, base64url and SHA-256.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nusakerja::auth {

/** Initialises libsodium once; throws when it cannot (no usable random source). */
void ensureSodium();

/** n cryptographically random bytes. */
std::string randomBytes(std::size_t n);

/** n random bytes as unpadded base64url text (for refresh tokens, codes, token ids). */
std::string randomToken(std::size_t n);

/** A 28-character random id of letters and digits, the shape of Firebase user ids. */
std::string randomUid();

std::string base64UrlEncode(std::string_view bytes);

/** Decodes unpadded base64url; nullopt for any other character or a bad length. */
std::optional<std::string> base64UrlDecode(std::string_view text);

/** SHA-256 digest (32 raw bytes). */
std::string sha256(std::string_view bytes);

}  // namespace nusakerja::auth
