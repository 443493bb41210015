#include "engine/image/Texture2D.h"

#include <utility>

namespace engine {

Texture2D::Texture2D(int width, int height) : image_(width, height) {}

Texture2D::Texture2D(Image image, std::string name) : Texture(std::move(name)), image_(std::move(image)) {}

}  // namespace engine
