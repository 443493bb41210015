#include "engine/image/Png.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include <png.h>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/StoredFile.h"

namespace engine::Png {
namespace {

// The simplified libpng API catches its own longjmp inside each call and reports through the image
// struct, so no jump ever crosses a C++ frame of ours; the destructor frees whatever a failed call
// left allocated (png_image_free is safe to repeat).
class PngImage {
public:
    PngImage() {
        std::memset(&image_, 0, sizeof image_);
        image_.version = PNG_IMAGE_VERSION;
    }
    ~PngImage() { png_image_free(&image_); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
    png_image* get() { return &image_; }
    const char* message() const { return image_.message[0] ? image_.message : "unknown libpng error"; }

private:
    png_image image_;
};

template <typename T>
T Fail(const std::string& what, std::string* error, T result) {
    Log::Error("PNG: " + what);
    if (error) *error = what;
    return result;
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}

std::optional<Size> SizeOrReason(std::span<const std::uint8_t> bytes, std::string& reason) {
    // Signature (8), then the IHDR chunk: length 13 (4), type (4), width (4), height (4), ...
    constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 13 + 4;
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        reason = "not a PNG (bad signature)";
        return std::nullopt;
    }
    if (bytes.size() < kHeaderBytes) {
        reason = "truncated header";
        return std::nullopt;
    }
    if (BigEndian32(bytes.data() + 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        reason = "bad header: the first chunk is not IHDR";
        return std::nullopt;
    }
    const std::uint32_t width = BigEndian32(bytes.data() + 16);
    const std::uint32_t height = BigEndian32(bytes.data() + 20);
    // The format allows up to 2^31 - 1 either way; zero is no image.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) {
        reason = "bad header: size " + std::to_string(width) + " x " + std::to_string(height);
        return std::nullopt;
    }
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

// Decoding without logging, so Load can report the failure once, with the file's path.
std::optional<Image> DecodeQuietly(std::span<const std::uint8_t> bytes, std::string& reason) {
    // Refused on the header's word, before libpng reads further or anything is allocated for it.
    const std::optional<Size> size = SizeOrReason(bytes, reason);
    if (!size) return std::nullopt;
    if (size->width > kMaxSide || size->height > kMaxSide || std::int64_t{size->width} * size->height > kMaxPixels) {
        reason = "image too large: " + std::to_string(size->width) + " x " + std::to_string(size->height);
        return std::nullopt;
    }
    PngImage png;
    if (!png_image_begin_read_from_memory(png.get(), bytes.data(), bytes.size())) {
        reason = std::string("cannot read header: ") + png.message();
        return std::nullopt;
    }
    if (png.get()->width != static_cast<png_uint_32>(size->width) ||
        png.get()->height != static_cast<png_uint_32>(size->height)) {
        reason = "bad header";  // libpng read another size than the one checked
        return std::nullopt;
    }
    png.get()->format = PNG_FORMAT_RGBA;
    try {
        Image image(size->width, size->height);
        const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(*png.get()));
        // A negative stride makes libpng store the rows bottom-up, which is the Image's row order.
        if (!png_image_finish_read(png.get(), nullptr, image.bytes().data(), -stride, nullptr)) {
            reason = std::string("cannot decode: ") + png.message();
            return std::nullopt;
        }
        return image;
    } catch (const std::bad_alloc&) {
        reason = "out of memory for " + std::to_string(size->width) + " x " + std::to_string(size->height);
        return std::nullopt;
    }
}

}  // namespace

std::optional<Size> ReadSize(std::span<const std::uint8_t> bytes, std::string* error) {
    std::string reason;
    std::optional<Size> size = SizeOrReason(bytes, reason);
    if (!size && error) *error = reason;
    return size;
}

std::optional<Image> Decode(std::span<const std::uint8_t> bytes, std::string* error) {
    std::string reason;
    std::optional<Image> image = DecodeQuietly(bytes, reason);
    if (!image) return Fail<std::optional<Image>>(reason, error, std::nullopt);
    return image;
}

namespace {

using EncodedBuffer = std::unique_ptr<char, decltype(&std::free)>;

// One pass into a memory stream that grows to what the encoder writes: asking for the size first
// would compress the whole image twice, and a buffer of the largest possible size costs as much
// memory as the raw pixels.
std::optional<std::pair<EncodedBuffer, std::size_t>> EncodeToBuffer(const Image& image, std::string* error) {
    using Result = std::optional<std::pair<EncodedBuffer, std::size_t>>;
    if (image.empty()) return Fail<Result>("cannot encode an empty image", error, std::nullopt);
    PngImage png;
    png.get()->width = static_cast<png_uint_32>(image.width());
    png.get()->height = static_cast<png_uint_32>(image.height());
    png.get()->format = PNG_FORMAT_RGBA;
    const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(*png.get()));
    char* buffer = nullptr;
    std::size_t length = 0;
    FILE* stream = open_memstream(&buffer, &length);
    if (!stream) return Fail<Result>("cannot encode: no memory stream", error, std::nullopt);
    const bool written = png_image_write_to_stdio(png.get(), stream, 0, image.bytes().data(), -stride, nullptr) != 0;
    const bool closed = std::fclose(stream) == 0;
    EncodedBuffer owned(buffer, &std::free);
    if (!written || !closed) return Fail<Result>(std::string("cannot encode: ") + png.message(), error, std::nullopt);
    return std::make_pair(std::move(owned), length);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Encode(const Image& image, std::string* error) {
    auto encoded = EncodeToBuffer(image, error);
    if (!encoded) return std::nullopt;
    const char* bytes = encoded->first.get();
    return std::vector<std::uint8_t>(bytes, bytes + encoded->second);
}

std::optional<Image> Load(const std::string& path, std::string* error) {
    StoredRead read = ReadStoredFile(path, kMaxFileBytes);
    if (!read.Ok()) return Fail<std::optional<Image>>("cannot read " + path + ": " + read.reason, error, std::nullopt);
    std::string reason;
    std::optional<Image> image =
        DecodeQuietly(std::span(reinterpret_cast<const std::uint8_t*>(read.bytes.data()), read.bytes.size()), reason);
    if (!image) return Fail<std::optional<Image>>(path + ": " + reason, error, std::nullopt);
    return image;
}

bool Save(const std::string& path, const Image& image, std::string* error) {
    // Written from the encoder's own buffer: a copy of it would only add to a screenshot's peak.
    auto encoded = EncodeToBuffer(image, error);
    if (!encoded) return false;
    std::string reason;
    if (!WriteFileAtomically(path, std::string_view(encoded->first.get(), encoded->second), &reason)) {
        return Fail<bool>("cannot write " + path + ": " + reason, error, false);
    }
    return true;
}

}  // namespace engine::Png
