/*
 * Encrypts text to Base64 and back, using a key and IV derived once in the constructor so that
 * later calls skip the costly password derivation. Decryption undoes the two encryption steps in
 * reverse order, and DecryptError names the one that failed.
 */
#include "vellum/storages/Enc.h"

#include <stdexcept>
#include <utility>

#include "vellum/storages/Crypto.h"

namespace Vellum {

Enc::Enc(std::string pass_, std::string salt_) : pass(std::move(pass_)), salt(std::move(salt_)) {
    // The check reads the member, because the parameter has already been moved from.
    if (salt.size() < MinSaltBytes) throw std::invalid_argument("Enc: salt must be at least 8 bytes");
    GenerateKeyFromPassword(KeySize, key, BlockSize, iv);
}

void Enc::GenerateKeyFromPassword(int keySize, std::vector<std::uint8_t>& outKey, int blockSize,
                                  std::vector<std::uint8_t>& outIv) const {
    // Sizes arrive in bits: 256 and 128 become 32 key bytes and 16 IV bytes, so 48 bytes are drawn
    // from the stream below.
    const auto keyBytes = static_cast<std::size_t>(keySize / 8);
    const auto ivBytes = static_cast<std::size_t>(blockSize / 8);
    // One stream read consecutively: PBKDF2 output blocks are independent of the requested length,
    // so the first keyBytes + ivBytes bytes equal two consecutive reads.
    auto stream = Crypto::Pbkdf2HmacSha1(pass, salt, Iterations, keyBytes + ivBytes);
    outKey.assign(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(keyBytes));
    outIv.assign(stream.begin() + static_cast<std::ptrdiff_t>(keyBytes), stream.end());
}

std::string Enc::EncryptString(std::string_view text) const {
    return Crypto::Base64Encode(Crypto::Aes256CbcEncrypt(text, key, iv));
}

std::string Enc::DecryptString(std::string_view text) const {
    auto cipher = Crypto::Base64Decode(text);
    if (!cipher) throw DecryptError("Enc.DecryptString: text is not Base64");
    auto plain = Crypto::Aes256CbcDecrypt(*cipher, key, iv);
    if (!plain) throw DecryptError("Enc.DecryptString: text does not decrypt with this key");
    return std::move(*plain);
}

}  // namespace Vellum
