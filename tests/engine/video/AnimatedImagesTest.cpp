/*
 * Checks both sides of a decoder call: AnimatedImages::Decode must refuse bad bytes before the
 * installed decoder runs and a bad clip after it returns. A scripted decoder registers itself,
 * counts its calls and hands back the clip a test stored in it. Registration is shared by the
 * tests, so the last one relies on the destructor having cleared it.
 */
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/image/AnimatedImage.h"
#include "engine/video/FakeClipDecoder.h"

namespace {

// The span only points into s, so the string must outlive it; a temporary lasts until the
// enclosing full expression ends.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

/// Gives whatever clip the test put in, to see what the bounds let through.
class ScriptedDecoder : public engine::AnimatedImageDecoder {
public:
    ScriptedDecoder() { engine::SetAnimatedImageDecoder(this); }
    ~ScriptedDecoder() override { engine::SetAnimatedImageDecoder(nullptr); }
    std::optional<engine::AnimatedImage> Decode(std::span<const std::uint8_t>, std::string*) override {
        ++calls;
        return clip;
    }
    engine::AnimatedImage clip;
    int calls = 0;
};

TEST(AnimatedImagesDecode, RefusesFilesOutsideTheBoundsBeforeTheDecoderSeesThem) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The PNG bytes need the explicit length 12, since a plain C string would end at the first
    // NUL.
    const std::vector<Case> cases = {
        {"a PNG, not a GIF", std::string("\x89PNG\r\n\x1a\n\0\0\0\0", 12)},
        {"too short for a header", "GIF89a"},
        {"wider than the limit", enginetest::FakeGif(engine::AnimatedImages::kMaxSide + 1, 10, {10})},
        {"no height", enginetest::FakeGif(10, 0, {10})},
        {"larger than the file limit", "GIF89a" + std::string(engine::AnimatedImages::kMaxFileBytes, 'x')},
    };
    ScriptedDecoder decoder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(engine::AnimatedImages::Decode(Bytes(c.bytes), &error));
        EXPECT_FALSE(error.empty());
    }
    // The default clip has no frames and would be refused anyway, so only this count proves the
    // decoder was not reached.
    EXPECT_EQ(decoder.calls, 0);
}

TEST(AnimatedImagesDecode, ChecksWhatTheDecoderGaveAndRaisesZeroDelays) {
    const std::string gif = enginetest::FakeGif(4, 4, {10});
    ScriptedDecoder decoder;
    struct Case {
        const char* name;
        std::vector<engine::Image> frames;
        std::vector<float> delays;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"no frames", {}, {}, false},
        {"a delay missing", {engine::Image(4, 4), engine::Image(4, 4)}, {0.1f}, false},
        {"frames of two sizes", {engine::Image(4, 4), engine::Image(4, 5)}, {0.1f, 0.1f}, false},
        {"sound", {engine::Image(4, 4), engine::Image(4, 4)}, {0.0f, 0.1f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        decoder.clip = {c.frames, c.delays};
        auto clip = engine::AnimatedImages::Decode(Bytes(gif));
        ASSERT_EQ(clip.has_value(), c.accepted);
        if (clip) {
            // Only the last case is accepted, so its delays are written out here: 0 rises to the
            // minimum and 0.1 stays.
            EXPECT_EQ(clip->delays, (std::vector<float>{engine::AnimatedImages::kMinDelaySeconds, 0.1f}));
        }
    }
    // Counts match and sizes agree, leaving the one extra frame as the only reason to refuse.
    decoder.clip = {std::vector<engine::Image>(engine::AnimatedImages::kMaxFrames + 1, engine::Image(1, 1)),
                    std::vector<float>(engine::AnimatedImages::kMaxFrames + 1, 0.1f)};
    EXPECT_FALSE(engine::AnimatedImages::Decode(Bytes(gif))) << "too many frames";
}

TEST(AnimatedImagesDecode, NothingDecodesWithoutAnInstalledDecoder) {
    std::string error;
    EXPECT_FALSE(engine::AnimatedImages::Decode(Bytes(enginetest::FakeGif(4, 4, {10})), &error));
    EXPECT_EQ(error, "no decoder installed");
}

}  // namespace
