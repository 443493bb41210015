#include "engine/image/Texture2D.h"

#include <utility>

#include "engine/image/DecodedImages.h"

namespace engine {

Texture2D::Texture2D(int width, int height) : image_(width, height) {}

Texture2D::Texture2D(Image image, std::string name) : Texture(std::move(name)), image_(std::move(image)) {}

Texture2D Texture2D::FromFile(std::string path, int width, int height, std::string name) {
    Texture2D t(Image(), std::move(name));
    t.file_ = std::move(path);
    t.fileWidth_ = width;
    t.fileHeight_ = height;
    return t;
}

const Image& Texture2D::pixels() const { return file_.empty() ? image_ : DecodedImages::Get(file_); }

Image& Texture2D::image() {
    if (!file_.empty()) {
        image_ = DecodedImages::Get(file_);
        file_.clear();
    }
    return image_;
}

int Texture2D::width() const { return file_.empty() ? image_.width() : fileWidth_; }
int Texture2D::height() const { return file_.empty() ? image_.height() : fileHeight_; }

}  // namespace engine
