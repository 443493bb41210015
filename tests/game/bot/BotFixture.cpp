/*
 * Sets up the shipped scene without rendering and drives it frame by frame, the bot acting before
 * the world steps. Finished levels arrive through a callback into results, which Play counts and
 * Table prints.
 */
#include "BotFixture.h"

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/random/Random.h"
#include "game/RemoteConfigFetch.h"
#include "game/level/Game.h"
#include "game/scene/MainScene.h"

void BotFixture::SetUp() {
    engine::Application::SetAssetsPath(PIG_BINARY_DIR "/assets");
    engine::Random::InitState(1);
    world.engine().SetRenderingEnabled(false);
    // A test that replaces this callback must still append to results, or Play runs until
    // maxFrames.
    bot.onLevelFinished = [this](const AutoPlayer::LevelResult& r) { results.push_back(r); };
    // The assets are registered before the scene is loaded by name.
    MainScene::Register(MainSceneAssets::Shipped());
    world.engine().LoadSceneImmediately(Game::SceneName);
    StartRemoteConfigFetch();  // the cover waits for its report
}

bool BotFixture::Play(int levels, int maxFrames) {
    for (int frame = 0; frame < maxFrames && static_cast<int>(results.size()) < levels; ++frame) {
        bot.Step();
        world.Step();
    }
    return static_cast<int>(results.size()) >= levels;
}

std::string BotFixture::Table() const {
    std::string out = "level  picture          stars  difference  painted  frames\n";
    char line[160];
    for (const auto& r : results) {
        // snprintf cuts an overlong line to the buffer; a paintedRate of 0.5 prints as 50.0%.
        std::snprintf(line, sizeof line, "%5d  %-16s %5d  %10.4f  %6.1f%%  %6d\n", r.level, r.picture.c_str(), r.stars,
                      static_cast<double>(r.difference), 100.0 * static_cast<double>(r.paintedRate), r.frames);
        out += line;
    }
    return out;
}
