#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/image/AnimatedImage.h"

namespace enginetest {

/// Decodes the made-up clips of FakeGif: a GIF header with the size, then the frame count and
/// each frame's delay in hundredths of a second. Frame i is filled with red i, so a test reads
/// which frame is up from any pixel. Installed for its lifetime.
class FakeClipDecoder : public engine::AnimatedImageDecoder {
public:
    FakeClipDecoder() { engine::SetAnimatedImageDecoder(this); }
    ~FakeClipDecoder() override { engine::SetAnimatedImageDecoder(nullptr); }
    FakeClipDecoder(const FakeClipDecoder&) = delete;
    FakeClipDecoder& operator=(const FakeClipDecoder&) = delete;

    std::optional<engine::AnimatedImage> Decode(std::span<const std::uint8_t> bytes, std::string* error) override {
        ++decodes;
        if (bytes.size() < 11 || bytes.size() < 11u + bytes[10]) {
            if (error) *error = "short clip";
            return std::nullopt;
        }
        const int width = bytes[6] | (bytes[7] << 8), height = bytes[8] | (bytes[9] << 8);
        engine::AnimatedImage clip;
        for (int i = 0; i < bytes[10]; ++i) {
            clip.frames.emplace_back(width, height, engine::Color32{static_cast<std::uint8_t>(i), 0, 0, 255});
            clip.delays.push_back(bytes[11 + i] / 100.0f);
        }
        return clip;
    }

    int decodes = 0;
};

/// A clip for FakeClipDecoder: width x height, one frame per delay (hundredths of a second).
inline std::string FakeGif(int width, int height, std::initializer_list<std::uint8_t> delays) {
    std::string bytes = "GIF89a";
    for (int v : {width, height}) {
        bytes += static_cast<char>(v & 0xff);
        bytes += static_cast<char>(v >> 8);
    }
    bytes += static_cast<char>(delays.size());
    for (std::uint8_t d : delays) bytes += static_cast<char>(d);
    return bytes;
}

}  // namespace enginetest
