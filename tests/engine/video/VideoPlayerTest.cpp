/*
 * Plays short made-up clips in a headless world and reads the red value of the player's texture to
 * learn which frame is up. The player tests go through SetClip, Play and fixed time steps; the
 * clip test writes a file under a temporary assets path and loads it through the fake decoder.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "engine/video/FakeClipDecoder.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

namespace {

// Frame i is red i, so the texture tells which frame is up.
std::shared_ptr<engine::VideoClip> Clip(std::vector<float> delays) {
    engine::AnimatedImage frames;
    for (std::size_t i = 0; i < delays.size(); ++i)
        frames.frames.emplace_back(2, 2, engine::Color32{static_cast<std::uint8_t>(i), 0, 0, 255});
    // Moved only after the loop, which still needs the size to make one frame per delay.
    frames.delays = std::move(delays);
    return engine::VideoClip::FromFrames("clip", std::move(frames));
}

class VideoPlayerTest : public testing::Test {
protected:
    engine::VideoPlayer& Player() {
        // Created on first use and then reused; Shown() does not create it, so a test must call
        // Player() first.
        if (!player) player = engine::GameObject::Create("Video")->AddComponent<engine::VideoPlayer>();
        return *player;
    }
    int Shown() const { return player->texture()->image().GetPixel32(0, 0).r; }

    engine::testing::World world;
    engine::VideoPlayer* player = nullptr;
};

TEST_F(VideoPlayerTest, StepsThroughFramesOnUnscaledTimeAndLoops) {
    engine::VideoPlayer& p = Player();
    p.SetClip(Clip({0.1f, 0.2f, 0.1f}));
    p.Play();
    ASSERT_TRUE(p.isPrepared());
    engine::Time::SetTimeScale(0.0f);  // a clip runs at its own pace, paused game or not
    // Read before each 0.1 s step: frame 0 ends at 0.1 s, frame 1 at 0.3 s and frame 2 at 0.4 s,
    // where the clip wraps to 0 and then 1.
    const std::vector<int> expected = {0, 1, 1, 2, 0, 1};
    for (int want : expected) {
        EXPECT_EQ(p.frame(), want);
        EXPECT_EQ(Shown(), want);
        world.Step(1, 0.1);
    }
    EXPECT_TRUE(p.isPlaying());
}

TEST_F(VideoPlayerTest, WithoutLoopingHoldsTheLastFrameAndStopsPlaying) {
    engine::VideoPlayer& p = Player();
    p.isLooping = false;
    p.SetClip(Clip({0.1f, 0.1f}));
    p.Play();
    world.Step(5, 0.1);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(Shown(), 1);
}

TEST_F(VideoPlayerTest, StopRewindsAndANewClipNeedsPreparingAgain) {
    engine::VideoPlayer& p = Player();
    p.SetClip(Clip({0.1f, 0.1f, 0.1f}));
    p.Play();
    // Two steps reach frame 2, so the return to 0 after Stop() is a visible change, checked before
    // another step runs.
    world.Step(2, 0.1);
    p.Stop();
    EXPECT_EQ(Shown(), 0);
    world.Step(3, 0.1);
    EXPECT_EQ(Shown(), 0) << "a stopped player stays on its first frame";

    const auto* texture = p.texture().get();
    p.SetClip(Clip({0.1f}));
    EXPECT_FALSE(p.isPrepared());
    p.Prepare();
    EXPECT_EQ(p.texture().get(), texture) << "the same texture follows every clip";
}

TEST(VideoClipTest, ReadsItsResourceOnceAndNamesItselfAfterTheFile) {
    engine::testing::World world;
    const std::string previous = engine::Application::assetsPath();
    const auto root = std::filesystem::path(world.dataDirectory()) / "assets";
    std::filesystem::create_directories(root / "clips");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // clip is read.
    std::ofstream(root / "clips" / "wave.gif", std::ios::binary) << enginetest::FakeGif(3, 2, {10, 10});
    engine::Application::SetAssetsPath(root.string());
    enginetest::FakeClipDecoder decoder;

    auto clip = engine::VideoClip::FromResource("clips/wave");
    EXPECT_EQ(clip->name(), "wave");
    ASSERT_NE(clip->Frames(), nullptr);
    EXPECT_EQ(clip->Frames()->frames.size(), 2u);
    EXPECT_EQ(clip->Frames()->width(), 3);
    // Frames() has been called three times by now, yet the file was decoded once.
    EXPECT_EQ(decoder.decodes, 1);

    // A missing file still yields a clip object; the failure shows as null Frames().
    auto missing = engine::VideoClip::FromResource("clips/none");
    EXPECT_EQ(missing->Frames(), nullptr);
    engine::Application::SetAssetsPath(previous);
}

}  // namespace
