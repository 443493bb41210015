#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Thin, exception-free wrappers over the OpenSSL primitives Enc is built from; separate so that
// tests can hold each against published vectors.
namespace Vellum::Crypto {

/// PBKDF2 with HMAC-SHA1 (RFC 2898); any salt length, length bytes of output.
std::vector<std::uint8_t> Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations,
                                         std::size_t length);

/// Standard Base64 with '=' padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
/// Strict decoding: length a multiple of 4, alphabet only, '=' only as the last one or two
/// characters; nullopt otherwise (no whitespace is skipped).
std::optional<std::string> Base64Decode(std::string_view text);

/// AES-256-CBC with PKCS#7 padding; key 32 bytes, iv 16 bytes. Decrypt gives nullopt when the
/// length or the padding is wrong.
std::string Aes256CbcEncrypt(std::string_view plain, const std::vector<std::uint8_t>& key,
                             const std::vector<std::uint8_t>& iv);
std::optional<std::string> Aes256CbcDecrypt(std::string_view cipher, const std::vector<std::uint8_t>& key,
                                            const std::vector<std::uint8_t>& iv);

}  // namespace Vellum::Crypto
