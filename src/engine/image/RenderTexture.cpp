/*
 * Checks both sides before contents_ is constructed, so a bad size throws before any pixel memory
 * is requested.
 */
#include "engine/image/RenderTexture.h"

#include <stdexcept>

namespace engine {

namespace {
int Checked(int size) {
    if (size <= 0) throw std::invalid_argument("RenderTexture size must be greater than 0");
    return size;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height) : contents_(Checked(width), Checked(height)) {}

}  // namespace engine
