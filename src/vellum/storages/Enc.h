#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Vellum {

/// Raised by Enc::DecryptString for text that is not Base64 or does not decrypt with this key.
class DecryptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Deterministic string cipher: AES-256-CBC with PKCS#7 padding, key and IV derived once from a
/// password and salt by PBKDF2-HMAC-SHA1 (1000 iterations), cipher text as standard Base64.
/// The fixed IV is what makes equal texts encrypt equally, which the preference wrapper needs to
/// encrypt key names. Safe to share between threads: each call uses its own cipher context.
class Enc {
public:
    static constexpr int Iterations = 1000;
    static constexpr int KeySize = 256;    ///< bits
    static constexpr int BlockSize = 128;  ///< bits
    static constexpr std::size_t MinSaltBytes = 8;

    /// Derives key and IV; throws std::invalid_argument when salt is shorter than 8 bytes.
    Enc(std::string pass, std::string salt);

    /// Base64 of AES-CBC(UTF-8 bytes of text).
    std::string EncryptString(std::string_view text) const;
    /// Inverse of EncryptString; throws DecryptError on bad Base64, bad length or bad padding.
    std::string DecryptString(std::string_view text) const;

    /// The first keySize/8 bytes of the PBKDF2 stream become key, the next blockSize/8 the IV.
    void GenerateKeyFromPassword(int keySize, std::vector<std::uint8_t>& key, int blockSize,
                                 std::vector<std::uint8_t>& iv) const;

    const std::string& Pass() const { return pass; }
    const std::string& Salt() const { return salt; }

private:
    std::string pass;
    std::string salt;
    std::vector<std::uint8_t> key;
    std::vector<std::uint8_t> iv;
};

}  // namespace Vellum
