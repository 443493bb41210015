#include "app/AutoplayRun.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <fstream>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "app/SimulatedWallClock.h"
#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/sdl/HeadlessSurface.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSession.h"
#include "game/bot/AutoPlayer.h"
#include "platform/ads/RequestLedger.h"
#include "platform/ads/StandInMediationSdk.h"
#include "vellum/ads/AdData.h"
#include "vellum/ads/AdManager.h"
#include "vellum/ads/sdk/AdSdks.h"
#include "vellum/ads/ui/DummyAds.h"
#include "vellum/common/DateTime.h"
#include "vellum/storages/LocalPrefs.h"

namespace app {

namespace {

// A level that takes longer than this (ten minutes of play) is stuck.
constexpr int kMaxFramesPerLevel = 36000;
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// A line of /proc/self/status in kilobytes: VmHWM (peak resident memory) or VmRSS (resident
// now); 0 where /proc is missing.
long StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
    return 0;
}

// The dates read the given clock while this lives.
class WallClockScope {
public:
    explicit WallClockScope(Vellum::WallClock& clock) { Vellum::DateTime::SetClock(&clock); }
    ~WallClockScope() { Vellum::DateTime::SetClock(nullptr); }
    WallClockScope(const WallClockScope&) = delete;
    WallClockScope& operator=(const WallClockScope&) = delete;
};

std::string ShotName(const AutoPlayer::LevelResult& r) {
    char name[96];
    std::snprintf(name, sizeof name, "level_%04d_%s.png", r.level, r.picture.c_str());
    return name;
}

}  // namespace

int RunAutoplay(const Options& options, std::ostream& out) {
    using Wall = std::chrono::steady_clock;
    // The per-level table is the output; the framework's information lines (a controller created
    // for every scene load) would bury it. --dev keeps them.
    if (!options.dev) engine::Log::SetLevel(engine::LogLevel::Warning);
    try {
        engine::SdlSession session(engine::SdlSession::Mode::Headless);
        engine::HeadlessSurface surface(kWidth, kHeight);
        engine::SdlRenderer renderer(surface.renderer());
        engine::ManualClock clock;
        engine::ScriptedInput input;
        engine::Engine engine({&clock, &input, &renderer, kWidth, kHeight});
        // The frames' time is the run's only time: the game clock, the real-time delays (the ad
        // load queue among them) and the dates the pacing compares, so the ads come as often as
        // they would in the same minutes of play.
        SimulatedWallClock wallClock(clock);
        const WallClockScope wallClockScope(wallClock);
        engine::Random::InitState(options.seed);
        // Drawing is most of a frame's cost; only the result screens are drawn.
        engine.SetRenderingEnabled(false);
        if (!options.screenshotDir.empty()) std::filesystem::create_directories(options.screenshotDir);
        StartGame(engine);

        AutoPlayer bot(input);
        int finished = 0, totalFrames = 0, levelFrames = 0, shotsFailed = 0, threeStars = 0, cleared = 0;
        bool drawNext = false;
        std::string shotPath;
        auto levelStart = Wall::now();
        const auto runStart = levelStart;
        bot.onLevelFinished = [&](const AutoPlayer::LevelResult& r) {
            const double seconds = std::chrono::duration<double>(Wall::now() - levelStart).count();
            char line[240];
            // Resident memory after each level shows whether the run stays flat.
            std::snprintf(line, sizeof line,
                          "level %4d  %-16s  stars %d  difference %.4f  painted %5.1f%%  frames %6d  %.2f s  "
                          "resident %.1f MB",
                          r.level, r.picture.c_str(), r.stars, static_cast<double>(r.difference),
                          100.0 * static_cast<double>(r.paintedRate), r.frames, seconds,
                          static_cast<double>(StatusKb("VmRSS:")) / 1024.0);
            out << line << std::endl;
            ++finished;
            if (r.stars >= 2) ++cleared;
            if (r.stars == 3) ++threeStars;
            if (!options.screenshotDir.empty()) {
                drawNext = true;
                shotPath = (std::filesystem::path(options.screenshotDir) / ShotName(r)).string();
            }
            levelStart = Wall::now();
            levelFrames = 0;
        };
        while (finished < options.autoplay && !engine::Application::isQuitRequested()) {
            if (levelFrames > kMaxFramesPerLevel) {
                engine::Log::Error("autoplay: a level did not finish within " + std::to_string(kMaxFramesPerLevel) +
                                   " frames");
                break;
            }
            bot.Step();
            // The result screen is up when the bot reports it: this frame draws it. --screenshot
            // catches the run at frame --frames (the middle of a level, say).
            const bool stillShot = !options.screenshot.empty() && totalFrames + 1 == options.frames;
            const bool draw = drawNext || stillShot;
            engine.SetRenderingEnabled(draw);
            clock.Advance(1.0 / 60.0);
            engine.RunFrame();
            ++totalFrames;
            ++levelFrames;
            if (stillShot && !surface.SaveScreenshot(options.screenshot)) ++shotsFailed;
            if (draw && drawNext) {
                drawNext = false;
                if (!surface.SaveScreenshot(shotPath)) ++shotsFailed;
                // Drawing and saving belong to the level just shown, not to the next one's time.
                levelStart = Wall::now();
            }
        }
        OnHeadlessRunEnd();
        const double seconds = std::chrono::duration<double>(Wall::now() - runStart).count();
        using AdType = Vellum::Ads::DummyAds::AdType;
        char summary[480];
        std::snprintf(summary, sizeof summary,
                      "summary: %d of %d levels, %d cleared, %d with three stars; %d frames (%.0f per level); %.2f s "
                      "(%.2f levels/s); %d ads seen (%d interstitial, %d rewarded, %d app-open), %d rewarded skipped on "
                      "purpose; %d skins unlocked (%d offers); %d dialogs answered; peak resident memory %.1f MB",
                      finished, options.autoplay, cleared, threeStars, totalFrames,
                      finished > 0 ? static_cast<double>(totalFrames) / finished : 0.0, seconds,
                      seconds > 0 ? finished / seconds : 0.0, bot.adsSeen(), bot.adsSeen(AdType::Interstitial),
                      bot.adsSeen(AdType::Rewarded), bot.adsSeen(AdType::AppOpen), bot.rewardedSkipped(),
                      bot.skinsUnlocked(), bot.skinOffers(), bot.dialogsAnswered(), static_cast<double>(StatusKb("VmHWM:")) / 1024.0);
        out << summary << std::endl;
        // The ad totals as stored: a soak compares them with the revenue events of the analytics files.
        if (const auto stored = Vellum::IOUtility::LocalPrefs::LoadEncryptedObject<Vellum::Ads::AdData>(
                Vellum::Ads::AdManager::AdDataKey))
            out << "ad data: " << nlohmann::ordered_json(*stored).dump() << std::endl;
        // Release runs play against the stand-in network: what it was asked and what it answered,
        // once the answers already due have arrived.
        if (auto network = std::dynamic_pointer_cast<platform::ads::StandInMediationSdk>(
                Vellum::Ads::Sdk::MediationSdk::Current())) {
            network->network().WaitForCallbacks();
            out << "ad network: " << platform::ads::ToString(network->network().requests().Count()) << std::endl;
        }
        if (!options.screenshotDir.empty()) out << "screenshots: " << options.screenshotDir << std::endl;
        return finished == options.autoplay && shotsFailed == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("autoplay failed: ") + e.what());
        return 1;
    }
}

}  // namespace app
