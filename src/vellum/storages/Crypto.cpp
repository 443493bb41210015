/*
 * Wraps OpenSSL for deriving keys from passwords, for Base64 text and for AES-256-CBC. Both cipher
 * directions go through Run, which checks key and IV sizes, sizes the output and trims it to what
 * was written. Decoding and decryption report malformed input as nullopt, while wrong key or IV
 * sizes and failed encryption or derivation throw.
 */
#include "vellum/storages/Crypto.h"

#include <memory>
#include <stdexcept>

#include <openssl/evp.h>

namespace Vellum::Crypto {
namespace {

// Lets unique_ptr free the context on each way out of Run, including the early returns.
struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

// '=' is left out on purpose, so Base64Decode rejects it anywhere but in the padding it has
// already counted.
bool IsBase64Char(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Runs one whole-buffer pass of AES-256-CBC; false when OpenSSL refuses (for decryption: a bad
// length or bad padding).
bool Run(bool encrypt, std::string_view in, const std::vector<std::uint8_t>& key, const std::vector<std::uint8_t>& iv,
         std::string& out) {
    // OpenSSL takes key and IV as bare pointers without lengths, so a shorter vector would be read
    // past its end.
    if (key.size() != 32 || iv.size() != 16)
        throw std::invalid_argument("AES-256-CBC needs a 32-byte key and 16-byte IV");
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw std::bad_alloc();
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        return false;
    // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes in need 32 out, and the
    // buffer has 36.
    out.resize(in.size() + 16);
    int len1 = 0;
    int len2 = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), dst, &len1, Bytes(in), static_cast<int>(in.size())) != 1) return false;
    // Writes the last block after the len1 bytes already there; when decrypting, this is where bad
    // padding shows up. On false, out holds unfinished data that the callers discard.
    if (EVP_CipherFinal_ex(ctx.get(), dst + len1, &len2) != 1) return false;
    out.resize(static_cast<std::size_t>(len1 + len2));
    return true;
}

}  // namespace

std::vector<std::uint8_t> Pbkdf2HmacSha1(std::string_view password, std::string_view salt, int iterations,
                                         std::size_t length) {
    std::vector<std::uint8_t> out(length);
    if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), Bytes(salt),
                               static_cast<int>(salt.size()), iterations, static_cast<int>(length), out.data()) != 1)
        throw std::runtime_error("PBKDF2-HMAC-SHA1 failed");
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    // Each started group of 3 bytes becomes 4 characters, and EVP_EncodeBlock also writes a
    // terminating NUL, hence the extra byte. For 4 bytes the buffer is 9 long and the result is
    // cut to 8.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    // EVP_DecodeBlock skips surrounding whitespace and ignores where '=' sits, so check the form
    // here: only canonical Base64 counts as our cipher text.
    if (text.size() % 4 != 0) return std::nullopt;
    // At most two '=' count as padding. In "A===" the second character is then still checked
    // against the alphabet and rejected.
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') padding = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
    for (std::size_t i = 0; i < text.size() - padding; ++i)
        if (!IsBase64Char(static_cast<unsigned char>(text[i]))) return std::nullopt;
    if (text.empty()) return std::string();
    std::string out(text.size() / 4 * 3, '\0');
    // For "QQ==" this returns 3; taking off the 2 padding characters leaves the single byte "A".
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(text), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // DecodeBlock counts the padding as zero bytes.
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

std::string Aes256CbcEncrypt(std::string_view plain, const std::vector<std::uint8_t>& key,
                             const std::vector<std::uint8_t>& iv) {
    std::string out;
    if (!Run(true, plain, key, iv, out)) throw std::runtime_error("AES-256-CBC encryption failed");
    return out;
}

std::optional<std::string> Aes256CbcDecrypt(std::string_view cipher, const std::vector<std::uint8_t>& key,
                                            const std::vector<std::uint8_t>& iv) {
    // PKCS#7 pads even empty input to a full block, so valid cipher text is never empty and always
    // a multiple of 16 bytes.
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    std::string out;
    if (!Run(false, cipher, key, iv, out)) return std::nullopt;
    return out;
}

}  // namespace Vellum::Crypto
