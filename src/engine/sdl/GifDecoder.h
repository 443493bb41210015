#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/image/AnimatedImage.h"

namespace engine {

/// Decodes GIF clips with SDL_image's animation loader: every frame whole (the file's disposal
/// and transparency applied), as RGBA, bottom row first.
class SdlGifDecoder : public AnimatedImageDecoder {
public:
    std::optional<AnimatedImage> Decode(std::span<const std::uint8_t> bytes, std::string* error) override;

    /// The process's one decoder, installed for AnimatedImages (SDL sessions do this at start).
    static void Install();
};

}  // namespace engine
