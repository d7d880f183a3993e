/*
 * Supplies the random values, base64url text and SHA-256 digests the auth code uses, each through
 * libsodium. Every function except sha256 first calls ensureSodium, so the library is set up
 * before its random generator or codec is touched.
 */
#include "crypto_util.h"

#include <sodium.h>

#include <stdexcept>

namespace nusakerja::auth {

void ensureSodium() {
  // A function-local static runs sodium_init once, even with concurrent first callers; after a
  // failure every later call throws again.
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium cannot be initialised");
}

std::string randomBytes(std::size_t n) {
  ensureSodium();
  std::string bytes(n, '\0');
  randombytes_buf(bytes.data(), bytes.size());
  return bytes;
}

std::string randomToken(std::size_t n) { return base64UrlEncode(randomBytes(n)); }

std::string randomUid() {
  ensureSodium();
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string uid(28, '\0');
  // randombytes_uniform picks each of the 28 characters from the 62-character alphabet without
  // modulo bias.
  for (char& c : uid) c = kAlphabet[randombytes_uniform(static_cast<uint32_t>(kAlphabet.size()))];
  return uid;
}

std::string base64UrlEncode(std::string_view bytes) {
  ensureSodium();
  constexpr int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
  std::string text(sodium_base64_encoded_len(bytes.size(), variant), '\0');
  sodium_bin2base64(text.data(), text.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), variant);
  // The encoded length counts a terminating NUL, so the text is cut at the first NUL.
  text.resize(text.find('\0'));
  return text;
}

std::optional<std::string> base64UrlDecode(std::string_view text) {
  ensureSodium();
  // Four characters give at most three bytes, so this is always enough: 8 characters get a 7-byte
  // buffer for at most 6 bytes.
  std::string bytes(text.size() * 3 / 4 + 1, '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  // The end check rejects text the decoder stops short of, such as a trailing character outside
  // the alphabet.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                        text.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

std::string sha256(std::string_view bytes) {
  std::string digest(crypto_hash_sha256_BYTES, '\0');
  crypto_hash_sha256(reinterpret_cast<unsigned char*>(digest.data()),
                     reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return digest;
}

}  // namespace nusakerja::auth
