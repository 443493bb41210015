/*
 * Checks password-based text encryption from the bottom up: PBKDF2 key derivation, the key and IV
 * built from it, and the AES-256-CBC text in Base64 that comes out. Expected values come from
 * outside this code, either as fixed vectors or from the openssl command line at run time, so an
 * error made alike in encryption and decryption still shows. Other tests pin down the rules
 * callers rely on: equal input gives equal output, a salt has a minimum length, and damaged text
 * raises one kind of exception.
 */
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/TempFolder.h"
#include "vellum/storages/Crypto.h"
#include "vellum/storages/Enc.h"

namespace {

using Vellum::DecryptError;
using Vellum::Enc;

// Writes two lower-case digits per byte, high half first, so 0x1f becomes "1f". Lower case matters
// because the results are compared with lower-case constants.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Vectors derived with the openssl command line: `openssl kdf -keylen 48 -kdfopt digest:SHA1
// -kdfopt pass:P -kdfopt salt:S -kdfopt iter:1000 PBKDF2` for key and IV, then
// `openssl enc -aes-256-cbc -K key -iv iv -base64 -A`.
struct CipherVector {
    // keyIvHex is the key followed directly by the IV: 48 bytes, so 64 digits of key and then 32
    // of IV.
    std::string text, pass, salt, keyIvHex, cipherText;
};

// Sizes follow from the padding. The empty text still gives one block of 16 bytes, which is 24
// Base64 characters. The Japanese text has 7 characters of 3 UTF-8 bytes each, so 21 bytes pad to
// 32 and give 44 characters.
const std::vector<CipherVector> kVectors = {
    {"abc", "pass", "saltsalt",
     "6438841d96b279d6d0503e402853d39c8345228083573e8ab3dc45c18577adafa0d10fbee4f9a207dffaa6ff0988ce8c",
     "jfkNwCDUg1ls3d9lE5czrg=="},
    {"", "VBQsrDrz0uLS87j7DhtDhwTe", "IPbuxINjS59yCCIMBO6XchC4",
     "a207ead0f866c17e67c63e2dc8e038e724d0980a5e106aea0afda93bf2dfcdc334d280cf0133246f4bf1d21765efcedc",
     "JprYShPcmu7bdHEXJB9s6g=="},
    {"UserData", "VBQsrDrz0uLS87j7DhtDhwTe", "IPbuxINjS59yCCIMBO6XchC4",
     "a207ead0f866c17e67c63e2dc8e038e724d0980a5e106aea0afda93bf2dfcdc334d280cf0133246f4bf1d21765efcedc",
     "aRCwJnvMu1xhjrYtDmlzmA=="},
    {"日本語テキスト", "}R&C@a9d`zr/mC_Wa*`C", "ObjectStorage",
     "036d7fb3153c5330624040523604319ce37146305a264b72173605d4098f62a2fd7819606f338a2ea2ca2fcbdd328fae",
     "J+5alet2Z/Qd5oF7EBWLoa9kAztunh63JmtPs59KCTc="},
    // A whole block of plain text gains a whole block of padding.
    {"exactly16bytes!!", "p", "12345678",
     "c12966de282c27665cd018f5a0db6263f5a1ca2f3280746680787e519e4b81ed46991aceec19565ffc3e028fb8c38db6",
     "jtpgZ31H2WLGSAjyMMnqxSfvhzZwr5hGUJzI/BiQwGE="},
};

TEST(EncTest, MatchesOpensslDerivedVectorsBothWays) {
    for (const auto& v : kVectors) {
        SCOPED_TRACE(v.text + " / " + v.salt);
        Enc enc(v.pass, v.salt);
        std::vector<std::uint8_t> key, iv;
        // The sizes are in bits: 256 gives a 32-byte key and 128 a 16-byte IV. Comparing them
        // before the cipher text tells a derivation error apart from a cipher error.
        enc.GenerateKeyFromPassword(256, key, 128, iv);
        EXPECT_EQ(Hex(key) + Hex(iv), v.keyIvHex);
        EXPECT_EQ(enc.EncryptString(v.text), v.cipherText);
        EXPECT_EQ(enc.DecryptString(v.cipherText), v.text);
    }
}

TEST(EncTest, EncryptionIsDeterministicAcrossInstances) {
    Enc a("password", "saltsalt");
    Enc b("password", "saltsalt");
    // The IV is derived from password and salt along with the key and is not drawn at random, so
    // equal texts encrypt equally. Looking up entries by their encrypted key depends on this.
    EXPECT_EQ(a.EncryptString("abc"), a.EncryptString("abc"));
    EXPECT_EQ(a.EncryptString("abc"), b.EncryptString("abc"));
    EXPECT_NE(a.EncryptString("abc"), Enc("password", "saltsalT").EncryptString("abc"));
}

TEST(EncTest, RejectsSaltShorterThanEightBytes) {
    // Seven bytes are refused and eight accepted, and the refusal comes from the constructor,
    // before any text is processed.
    EXPECT_THROW(Enc("pass", "1234567"), std::invalid_argument);
    EXPECT_NO_THROW(Enc("pass", "12345678"));
}

TEST(EncTest, DecryptOfDamagedTextThrows) {
    Enc enc("pass", "saltsalt");
    // These 45 bytes pad to 48 and give 64 Base64 characters, so dropping the last one leaves 63,
    // which is not a multiple of four.
    const std::string good = enc.EncryptString("a text longer than one block of sixteen bytes");
    const std::string otherKey = Enc("other", "saltsalt").EncryptString("a text longer than one block");
    // The inputs fail at different stages: some are not strict Base64, "YWJj" decodes to 3 bytes
    // and so is no whole block, and the one made with another key is well formed but does not
    // decrypt. All must raise DecryptError, so a caller needs to catch just that.
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not base64", "not base64!!"},
        {"length not a multiple of four", good.substr(0, good.size() - 1)},
        {"truncated to whole blocks", good.substr(0, 24)},
        {"padding in the middle", "jfkN=CDUg1ls3d9lE5czrg=="},
        {"white space inside", "jfkNwCDU g1ls3d9lE5czrg=="},
        {"trailing line break", "jfkNwCDUg1ls3d9lE5czrg==\n"},
        {"encrypted with another key", otherKey},
        {"base64 of a partial block", "YWJj"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(enc.DecryptString(c.text), DecryptError);
    }
}

// RFC 6070 test vectors for PBKDF2-HMAC-SHA1 (the 16777216-iteration one is left out for time).
TEST(Pbkdf2Test, MatchesRfc6070) {
    struct Case {
        // The last case has zero bytes inside both strings. They are built with explicit lengths,
        // 9 and 5, since otherwise each would end at its first zero byte.
        std::string password, salt;
        int iterations;
        // SHA-1 yields 20 bytes per round of output, so 20 is exactly one block, 25 needs part of
        // a second, and 16 cuts the first one short.
        std::size_t length;
        const char* hex;
    } cases[] = {
        {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(Hex(Vellum::Crypto::Pbkdf2HmacSha1(c.password, c.salt, c.iterations, c.length)), c.hex);
    }
}

// Random texts of many lengths, each checked against the openssl command line, so padding and
// Base64 edge lengths are covered by an independent implementation.
TEST(EncTest, AgreesWithOpensslCommandLineOnRandomTexts) {
    if (std::system("openssl version > /dev/null 2>&1") != 0) GTEST_SKIP() << "openssl command line not installed";
    Enc enc("}R&C@a9d`zr/mC_Wa*`C", "ObjectStorage");
    std::vector<std::uint8_t> key, iv;
    enc.GenerateKeyFromPassword(256, key, 128, iv);
    std::mt19937 rng(7);
    engine::testhelp::TempFolder folder;  // its own, so no other user's or run's file is in the way
    // The lengths sit on both sides of the block limits: 15 bytes pad to 16, while 16 and 17 both
    // pad to 32.
    for (int length : {1, 2, 3, 15, 16, 17, 31, 32, 33, 100, 1000}) {
        std::string text;
        // The characters run from '!' to 'z', so the text is printable and has no spaces or line
        // breaks.
        for (int i = 0; i < length; ++i) text += static_cast<char>('!' + rng() % 90);
        const std::string file = folder.File("enc_cli_input.txt");
        std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
        ASSERT_TRUE(out);
        std::fwrite(text.data(), 1, text.size(), out.get());
        // Closing the file here flushes the buffered text to disk. Otherwise openssl could read an
        // empty or incomplete file.
        out.reset();
        const std::string command =
            "openssl enc -aes-256-cbc -K " + Hex(key) + " -iv " + Hex(iv) + " -base64 -A -in " + file;
        // A stream from popen must be closed with pclose, which also waits for the command to end,
        // hence the different deleter.
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), &::pclose);
        ASSERT_TRUE(pipe);
        // Line breaks at the end are cut off after reading, because DecryptString refuses them and
        // EncryptString produces none.
        std::string cli;
        char buf[4096];
        while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe.get())) cli.append(buf, n);
        while (!cli.empty() && (cli.back() == '\n' || cli.back() == '\r')) cli.pop_back();
        SCOPED_TRACE(length);
        EXPECT_EQ(enc.EncryptString(text), cli);
        EXPECT_EQ(enc.DecryptString(cli), text);
    }
}

}  // namespace
