/*
 * Loads and saves PNGs, turning the rows over in both directions so that callers work with the
 * file's first row at y = 0. Load checks in order of cost: a size-limited read, then the header,
 * then the full decode, and the first failure sets *problem.
 */
#include "PictureFile.h"

#include <cstdint>
#include <cstring>
#include <span>

#include "engine/image/Png.h"
#include "engine/io/StoredFile.h"

// Row y lands in row height - 1 - y, so in a 512-row image row 0 goes to row 511. Flipping twice
// restores the image, which is why Load and Save can share this.
engine::Image PictureFile::FlipRows(const engine::Image& image) {
    engine::Image out(image.width(), image.height());
    const std::size_t row = static_cast<std::size_t>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(out.bytes().data() + row * static_cast<std::size_t>(image.height() - 1 - y),
                    image.bytes().data() + row * static_cast<std::size_t>(y), row);
    return out;
}

std::optional<engine::Image> PictureFile::Load(const std::string& path, std::string* problem) {
    engine::StoredRead file = engine::ReadStoredFile(path, engine::Png::kMaxFileBytes);
    if (file.outcome == engine::StoredReadOutcome::Missing) {
        *problem = "does not exist";
        return std::nullopt;
    }
    if (!file.Ok()) {
        *problem = "cannot be read: " + file.reason;
        return std::nullopt;
    }
    // The span only points into file.bytes, so `file` must stay alive until decoding is done.
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size());
    std::string why;
    // The size is judged from the header, so a wrong-sized picture is never decoded.
    const auto size = engine::Png::ReadSize(bytes, &why);
    if (!size) {
        *problem = "is not a PNG file: " + why;
        return std::nullopt;
    }
    if (size->width != kSize || size->height != kSize) {
        *problem = "is " + std::to_string(size->width) + " x " + std::to_string(size->height) + ", not 512 x 512";
        return std::nullopt;
    }
    auto image = engine::Png::Decode(bytes, &why);
    if (!image) {
        *problem = "is not a PNG file" + (why.empty() ? std::string() : ": " + why);
        return std::nullopt;
    }
    return FlipRows(*image);
}

bool PictureFile::Save(const std::string& path, const engine::Image& image, std::string* problem) {
    std::string why;
    if (engine::Png::Save(path, FlipRows(image), &why)) return true;
    *problem = "cannot be written" + (why.empty() ? std::string() : ": " + why);
    return false;
}
