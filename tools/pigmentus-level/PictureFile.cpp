#include "PictureFile.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/image/Png.h"

engine::Image PictureFile::FlipRows(const engine::Image& image) {
    engine::Image out(image.width(), image.height());
    const std::size_t row = static_cast<std::size_t>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(out.bytes().data() + row * static_cast<std::size_t>(image.height() - 1 - y),
                    image.bytes().data() + row * static_cast<std::size_t>(y), row);
    return out;
}

std::optional<engine::Image> PictureFile::Load(const std::string& path, std::string* problem) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        *problem = std::filesystem::exists(path, ec) ? "is not a regular file" : "does not exist";
        return std::nullopt;
    }
    std::string why;
    auto image = engine::Png::Load(path, &why);
    if (!image) {
        *problem = "is not a PNG file" + (why.empty() ? std::string() : ": " + why);
        return std::nullopt;
    }
    if (image->width() != 512 || image->height() != 512) {
        *problem = "is " + std::to_string(image->width()) + " x " + std::to_string(image->height()) +
                   ", not 512 x 512";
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
