#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/random/RandomGenerator.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/video/FakeClipDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "platform/FakeServices.h"
#include "vellum/analytics/RecordingAdapter.h"
#include "vellum/common/TempAssets.h"
#include "vellum/cross_promotion/CrossPromotionAdManager.h"
#include "vellum/cross_promotion/CrossPromotionAdPlayer.h"
#include "vellum/cross_promotion/UIVideoPlayer.h"

namespace vellum_test {

/// Always draws the same word: Random::Range(0, n) then gives the index n * word / 2^32.
class FixedWordGenerator : public engine::RandomGenerator {
public:
    explicit FixedWordGenerator(std::uint32_t word) : word_(word) {}
    void Seed(std::uint32_t) override {}
    std::uint32_t Next() override { return word_; }

private:
    std::uint32_t word_;
};

/// A release run of an app with promoted apps of our own: the web, the URL opener and analytics
/// are recorded, the clips are made-up ones of three frames 0.1 s each, the clock is the test's.
class CrossPromotionFixture : public testing::Test {
public:
    static constexpr const char* OwnId = "com.pigmentus.game";

protected:
    CrossPromotionFixture() {
        engine::Application::SetIdentifier(OwnId);
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::Application::SetDebugBuild(false);
        std::filesystem::create_directories(Root() / "promo");
    }
    ~CrossPromotionFixture() override { engine::Random::SetGenerator(nullptr); }

    /// A promoted app; clip "promo/<name>" is written as a three-frame fake clip.
    static nlohmann::ordered_json App(const std::string& title, const std::string& id, int trackingType,
                                      const std::string& click, const std::string& impression) {
        nlohmann::ordered_json app = {{"AppTitleText", title},
                                      {"AppIdentifier", id},
                                      {"VideoClip", "promo/" + title},
                                      {"TrackingType", trackingType}};
        app[trackingType == 1 ? "AdjustClickLink" : "AndroidClickLink"] = click;
        app[trackingType == 1 ? "AdjustImpressionLink" : "AndroidImpressionLink"] = impression;
        return app;
    }
    static nlohmann::ordered_json Tenjin(const std::string& title, const std::string& id = "") {
        return App(title, id.empty() ? "com.quillmoth." + title : id, 0, "https://t.example/click/" + title,
                   "https://t.example/view/" + title);
    }

    /// Packs the manager's settings and the list; the random start index is `start` of the
    /// list as the manager builds it (own entry left out).
    void Pack(const std::vector<nlohmann::ordered_json>& apps, int start = 0) {
        int shown = 0;
        for (const auto& app : apps) {
            std::ofstream(Root() / "promo" / (app["AppTitleText"].get<std::string>() + ".gif"), std::ios::binary)
                << enginetest::FakeGif(4, 4, {10, 10, 10});
            if (app["AppIdentifier"] != OwnId) ++shown;
        }
        std::ofstream(Root() / "promo" / "Apps.json") << nlohmann::ordered_json{{"settings", apps}}.dump();
        assets.WriteSettings("CrossPromotionAdManager", R"({"presetCrossPromotionAdSettings": "promo/Apps"})");
        // The word in the middle of the range that makes Random::Range(0, shown) give start.
        const std::uint64_t word = shown == 0 ? 0 : ((std::uint64_t{1} << 32) * (2 * start + 1)) / (2 * shown);
        engine::Random::SetGenerator(std::make_unique<FixedWordGenerator>(static_cast<std::uint32_t>(word)));
    }

    /// The player's object with the children it looks up, as a scene would lay them out.
    Vellum::CrossPromotion::CrossPromotionAdPlayer& Player() {
        if (player) return *player;
        using engine::GameObject;
        GameObject* root = GameObject::Create("CrossPromotion");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::CanvasGroup>();
        GameObject* safe = GameObject::Create("SafeArea", &root->transform());
        GameObject* button = GameObject::Create("CrossPromotionAdButton", &safe->transform());
        button->AddComponent<engine::Button>();
        GameObject* middle = GameObject::Create("Middle", &button->transform());
        GameObject* video = GameObject::Create("CrossPromotionAd", &middle->transform());
        video->AddComponent<engine::UIImage>();
        video->AddComponent<engine::VideoPlayer>();
        video->AddComponent<Vellum::CrossPromotion::UIVideoPlayer>();
        GameObject* bottom = GameObject::Create("Bottom", &button->transform());
        GameObject::Create("TitleLabel", &bottom->transform())->AddComponent<engine::UIText>();
        player = root->AddComponent<Vellum::CrossPromotion::CrossPromotionAdPlayer>();
        player->playOnStart = false;
        return *player;
    }
    std::string Title() { return Player().TitleLabel()->text(); }
    void Tap() { Player().AdButton()->onClick.Invoke(); }
    /// Lets the clip start (its first frame is up at once) and the answers of the web arrive.
    void Settle() { world.Step(3, 0.05); }
    std::vector<std::string> Requested() {
        std::vector<std::string> urls;
        for (const auto& r : services.web().Requests()) urls.push_back(r.url);
        return urls;
    }

    std::filesystem::path Root() const { return engine::Application::assetsPath(); }

    engine::testing::World world;
    TempAssets assets;
    platform::FakeServices services;
    enginetest::FakeClipDecoder decoder;
    std::shared_ptr<RecordingAdapter> analytics = RecordingAdapter::AddToManager();
    engine::LogCapture log{engine::LogLevel::Debug};
    Vellum::CrossPromotion::CrossPromotionAdPlayer* player = nullptr;
};

}  // namespace vellum_test
