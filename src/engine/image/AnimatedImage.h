#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/image/Image.h"

namespace engine {

/// The frames of an animated picture (a short looping clip), each whole and of one size, with
/// how long each stays up.
struct AnimatedImage {
    /// Every frame the same width and height, bottom row first like any Image.
    std::vector<Image> frames;
    /// Seconds each frame stays up; as many as frames, each above 0.
    std::vector<float> delays;

    int width() const { return frames.empty() ? 0 : frames.front().width(); }
    int height() const { return frames.empty() ? 0 : frames.front().height(); }
    /// Seconds of one pass through every frame.
    float Duration() const;
};

/// Turns the bytes of an animated picture file into frames. The SDL layer installs the one that
/// reads GIF files; without one nothing decodes (headless unit tests install a fake).
class AnimatedImageDecoder {
public:
    virtual ~AnimatedImageDecoder() = default;
    /// The frames, or nullopt with the reason in *error (when given). Called on the main thread.
    virtual std::optional<AnimatedImage> Decode(std::span<const std::uint8_t> bytes, std::string* error) = 0;
};

/// Installs the decoder for the process (nullptr removes it); not owned, must outlive its use.
void SetAnimatedImageDecoder(AnimatedImageDecoder* decoder);
AnimatedImageDecoder* ActiveAnimatedImageDecoder();

/// Decoding animated pictures with the installed decoder, within bounds, so a damaged or forged
/// file cannot exhaust memory. Failures give nullopt, a logged warning and the reason in *error.
namespace AnimatedImages {

/// Files larger than this are not read (bytes).
inline constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;
/// Pictures wider or taller than this are refused before any frame is decoded.
inline constexpr int kMaxSide = 1024;
/// Clips of more frames than this are refused.
inline constexpr std::size_t kMaxFrames = 600;
/// The most bytes all decoded frames of one clip may take together (64 MiB).
inline constexpr std::size_t kMaxDecodedBytes = std::size_t{64} << 20;
/// A frame stays up at least this long: files that ask for 0 s would spin through their frames.
inline constexpr float kMinDelaySeconds = 0.02f;

/// Checks the size a GIF header states (refusing other files), decodes through the installed
/// decoder, then checks what came out: frames present, all one size, within the bounds above.
/// Delays below kMinDelaySeconds are raised to it.
std::optional<AnimatedImage> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

}  // namespace AnimatedImages
}  // namespace engine
