/*
 * Decoding runs as a series of gates around a replaceable decoder. File size and the GIF header
 * are checked first, so an oversized picture is turned away before the decoder sees it; the frames
 * that come back are then checked on their own, without relying on the header. Each failure leaves
 * through Refuse, and a clip that passes has its short delays raised before it is returned.
 */
#include "engine/image/AnimatedImage.h"

#include <atomic>
#include <numeric>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Decode loads this once into a local, so installing another decoder midway does not switch
// decoders within a call.
std::atomic<AnimatedImageDecoder*> installedDecoder{nullptr};

std::optional<AnimatedImage> Refuse(const std::string& reason, std::string* error) {
    Log::Warning("AnimatedImages.Decode: " + reason);
    if (error) *error = reason;
    return std::nullopt;
}

// GIF87a / GIF89a, then the logical screen's width and height, little-endian.
bool ReadGifSize(std::span<const std::uint8_t> bytes, int& width, int& height) {
    // Six signature bytes plus two each for width and height.
    if (bytes.size() < 10) return false;
    const std::string signature(bytes.begin(), bytes.begin() + 6);
    if (signature != "GIF87a" && signature != "GIF89a") return false;
    // The low byte comes first: 0x2C 0x01 is 44 + 256 = 300.
    width = bytes[6] | (bytes[7] << 8);
    height = bytes[8] | (bytes[9] << 8);
    return true;
}

}  // namespace

// The float start value matters: with an int 0 the sum would be cut to whole seconds at each step.
float AnimatedImage::Duration() const { return std::accumulate(delays.begin(), delays.end(), 0.0f); }

void SetAnimatedImageDecoder(AnimatedImageDecoder* decoder) { installedDecoder.store(decoder); }

AnimatedImageDecoder* ActiveAnimatedImageDecoder() { return installedDecoder.load(); }

namespace AnimatedImages {

std::optional<AnimatedImage> Decode(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.size() > kMaxFileBytes)
        return Refuse("file larger than " + std::to_string(kMaxFileBytes) + " bytes", error);
    int width = 0, height = 0;
    if (!ReadGifSize(bytes, width, height)) return Refuse("not a GIF file", error);
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return Refuse("picture of " + std::to_string(width) + " x " + std::to_string(height) + " refused", error);
    AnimatedImageDecoder* decoder = ActiveAnimatedImageDecoder();
    if (!decoder) return Refuse("no decoder installed", error);

    std::string reason;
    std::optional<AnimatedImage> clip = decoder->Decode(bytes, &reason);
    // A decoder may fail without giving a reason, so a general one stands in.
    if (!clip) return Refuse(reason.empty() ? "undecodable" : reason, error);
    if (clip->frames.empty() || clip->frames.size() != clip->delays.size()) return Refuse("no frames", error);
    if (clip->frames.size() > kMaxFrames) return Refuse(std::to_string(clip->frames.size()) + " frames refused", error);
    // The first frame sets the size that the others must match.
    const int w = clip->width(), h = clip->height();
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return Refuse("frames of an impossible size", error);
    for (const Image& frame : clip->frames)
        if (frame.width() != w || frame.height() != h) return Refuse("frames of different sizes", error);
    // At 1024 x 1024 a frame takes 4 MiB, so 16 frames just fit and a 17th is refused. The frame
    // and side limits above keep the product below 2^32, so it cannot wrap.
    if (clip->frames.size() * static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 > kMaxDecodedBytes)
        return Refuse("decoded frames larger than " + std::to_string(kMaxDecodedBytes) + " bytes", error);
    for (float& delay : clip->delays)
        if (!(delay >= kMinDelaySeconds)) delay = kMinDelaySeconds;  // NaN too
    return clip;
}

}  // namespace AnimatedImages
}  // namespace engine
