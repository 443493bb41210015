#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/image/Image.h"
#include "engine/image/Png.h"

namespace engine::testhelp {

/// The PNG checksum (CRC-32) of n bytes.
inline std::uint32_t PngCrc(const std::uint8_t* p, std::size_t n) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

/// A valid 1 x 1 PNG whose header, checksum included, claims width x height: what a forged or
/// damaged file looks like to every check that trusts the header.
inline std::vector<std::uint8_t> PngClaimingSize(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = *Png::Encode(Image(1, 1, Color32{1, 2, 3, 255}));
    auto put = [&png](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) png[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    put(29, PngCrc(png.data() + 12, 17));  // over "IHDR" and its 13 bytes
    return png;
}

}  // namespace engine::testhelp
