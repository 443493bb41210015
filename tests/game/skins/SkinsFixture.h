#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/testing/World.h"
#include "game/RemoteConfigFetch.h"
#include "game/SceneAssetsFixture.h"
#include "game/level/Game.h"
#include "game/painting/Inks.h"
#include "game/painting/Player.h"
#include "game/scene/MainScene.h"
#include "game/skins/GameSkinSelector.h"
#include "game/skins/PaletteSkins.h"
#include "vellum/analytics/RecordingAdapter.h"

/// The "Main" scene with its palette skins, the rewarded videos scripted: the test says whether a
/// video is loaded and, once one is shown, whether it pays.
class SkinsFixture : public ::testing::Test {
protected:
    engine::testing::World world;
    std::shared_ptr<vellum_test::RecordingAdapter> analytics = vellum_test::RecordingAdapter::AddToManager();
    bool videoLoaded = true;
    int videosShown = 0;

    void SetUp() override {
        engine::Application::SetAssetsPath(PIG_BINARY_DIR "/assets");
        static const MainSceneAssets assets = pigtest::AssetsOf(pigtest::PinkAndTeal(), {"pic_1", "pic_2", "pic_3"});
        MainScene::Register(assets);
        Load();
    }

    /// Loads the scene afresh and lets it settle past its first frames.
    void Load() {
        world.engine().LoadSceneImmediately(Game::SceneName);
        StartRemoteConfigFetch();
        world.Step(3);
        GameSkinSelector& s = skins();
        s.isRewardedVideoLoaded = [this] { return videoLoaded; };
        s.showRewardedVideo = [this](std::function<void()> onPaid, std::function<void()> onNotPaid) {
            ++videosShown;
            paid_ = std::move(onPaid);
            notPaid_ = std::move(onNotPaid);
        };
    }

    GameSkinSelector& skins() { return *GameSkinSelector::FindInstance(); }
    /// The video on show pays out, or is closed early.
    void Pay() { Answer(true); }
    void Skip() { Answer(false); }

    static std::string Sprite(int page) { return PaletteSkins()[static_cast<std::size_t>(page)].sprite; }
    std::string Board() { return skins().palette && skins().palette->sprite ? skins().palette->sprite->name() : ""; }
    /// Where the red ink of the player's set lies (world x, z).
    engine::Vector2 RedInk() {
        const engine::Vector3 p = Player::FindInstance()->inkSet()->redObj->transform().position();
        return {p.x, p.z};
    }
    int UnlockEvents(const std::string& skin) {
        int n = 0;
        for (const auto& e : analytics->RecordedEvents())
            if (e.name == "UnlockSkin" && e.parameters.value("SkinName", "") == skin) ++n;
        return n;
    }

private:
    void Answer(bool pays) {
        ASSERT_TRUE(paid_ && notPaid_) << "no video on show";
        auto paid = std::move(paid_), notPaid = std::move(notPaid_);
        paid_ = {};
        notPaid_ = {};
        pays ? paid() : notPaid();
    }
    std::function<void()> paid_, notPaid_;
};

inline void ExpectNear(engine::Vector2 a, engine::Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}
