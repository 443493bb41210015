#include "engine/image/Png.h"

#include <cstring>

#include <png.h>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace engine::Png {
namespace {

// The simplified libpng API reports errors through the image struct instead of longjmp, which
// keeps C++ objects on this stack safe.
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

// Decoding without logging, so Load can report the failure once, with the file's path.
std::optional<Image> DecodeQuietly(std::span<const std::uint8_t> bytes, std::string& reason) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        reason = "not a PNG (bad signature)";
        return std::nullopt;
    }
    PngImage png;
    if (!png_image_begin_read_from_memory(png.get(), bytes.data(), bytes.size())) {
        reason = std::string("cannot read header: ") + png.message();
        return std::nullopt;
    }
    const auto width = static_cast<std::int64_t>(png.get()->width);
    const auto height = static_cast<std::int64_t>(png.get()->height);
    if (width * height > kMaxPixels) {
        reason = "image too large: " + std::to_string(width) + " x " + std::to_string(height);
        return std::nullopt;
    }
    png.get()->format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(width), static_cast<int>(height));
    const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(*png.get()));
    // A negative stride makes libpng store the rows bottom-up, which is the Image's row order.
    if (!png_image_finish_read(png.get(), nullptr, image.bytes().data(), -stride, nullptr)) {
        reason = std::string("cannot decode: ") + png.message();
        return std::nullopt;
    }
    return image;
}

}  // namespace

std::optional<Image> Decode(std::span<const std::uint8_t> bytes, std::string* error) {
    std::string reason;
    std::optional<Image> image = DecodeQuietly(bytes, reason);
    if (!image) return Fail<std::optional<Image>>(reason, error, std::nullopt);
    return image;
}

std::optional<std::vector<std::uint8_t>> Encode(const Image& image, std::string* error) {
    using Result = std::optional<std::vector<std::uint8_t>>;
    if (image.empty()) return Fail<Result>("cannot encode an empty image", error, std::nullopt);
    PngImage png;
    png.get()->width = static_cast<png_uint_32>(image.width());
    png.get()->height = static_cast<png_uint_32>(image.height());
    png.get()->format = PNG_FORMAT_RGBA;
    const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(*png.get()));
    png_alloc_size_t size = 0;
    // First call measures, second writes.
    if (!png_image_write_to_memory(png.get(), nullptr, &size, 0, image.bytes().data(), -stride, nullptr)) {
        return Fail<Result>(std::string("cannot encode: ") + png.message(), error, std::nullopt);
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(png.get(), out.data(), &size, 0, image.bytes().data(), -stride, nullptr)) {
        return Fail<Result>(std::string("cannot encode: ") + png.message(), error, std::nullopt);
    }
    out.resize(size);
    return out;
}

std::optional<Image> Load(const std::string& path, std::string* error) {
    std::optional<std::string> bytes = ReadFile(path);
    if (!bytes) return Fail<std::optional<Image>>("cannot read " + path, error, std::nullopt);
    std::string reason;
    std::optional<Image> image =
        DecodeQuietly(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), reason);
    if (!image) return Fail<std::optional<Image>>(path + ": " + reason, error, std::nullopt);
    return image;
}

bool Save(const std::string& path, const Image& image, std::string* error) {
    auto bytes = Encode(image, error);
    if (!bytes) return false;
    std::string reason;
    if (!WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                             &reason)) {
        return Fail<bool>("cannot write " + path + ": " + reason, error, false);
    }
    return true;
}

}  // namespace engine::Png
