// Whatever bytes claim to be a PNG, decoding gives an image of the size its header states, within
// the limits, or nothing; never a crash, a leak or an oversized allocation. What decodes survives
// our own encoder unchanged.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/Log.h"
#include "engine/image/Png.h"

namespace {

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}

std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// Mutations land mostly inside chunks, whose checksums would then send every input down the same
// early error path: after mutating, the checksum of every whole chunk is made right again. Only
// some inputs are fixed, so damaged checksums are still tried.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
    size = LLVMFuzzerMutate(data, size, maxSize);
    if (seed % 8 == 0) return size;
    for (std::size_t at = 8; at + 12 <= size;) {
        const std::uint32_t length = BigEndian32(data + at);
        if (length > size - at - 12) break;
        const std::uint32_t crc = Crc32(data + at + 4, 4 + length);
        for (int i = 0; i < 4; ++i) data[at + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetLevel(engine::LogLevel::None);
        return true;
    }();
    (void)quiet;
    const std::span<const std::uint8_t> bytes(data, size);
    const std::optional<engine::Png::Size> header = engine::Png::ReadSize(bytes);
    const std::optional<engine::Image> image = engine::Png::Decode(bytes);
    if (!image) return 0;
    if (!header || image->width() != header->width || image->height() != header->height) __builtin_trap();
    if (image->width() > engine::Png::kMaxSide || image->height() > engine::Png::kMaxSide ||
        std::int64_t{image->width()} * image->height() > engine::Png::kMaxPixels)
        __builtin_trap();
    const auto encoded = engine::Png::Encode(*image);
    if (!encoded) __builtin_trap();
    const std::optional<engine::Image> again = engine::Png::Decode(*encoded);
    if (!again || !(*again == *image)) __builtin_trap();
    return 0;
}
