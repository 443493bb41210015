#include "engine/image/Texture2D.h"

#include <utility>

namespace engine {

Texture2D::Texture2D(int width, int height) : image_(width, height) {}

Texture2D::Texture2D(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)) {}

}  // namespace engine
