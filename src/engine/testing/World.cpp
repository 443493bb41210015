/*
 * Runs an engine on a hand-moved clock, scripted input and a renderer that the object itself owns.
 * Construction resets process state, prepares the data directory and only then builds the engine;
 * destruction undoes this in reverse. The gestures queue input and step frames in between, so the
 * engine sees each stage in a frame of its own.
 */
#include "engine/testing/World.h"

#include <cstdlib>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/core/ProcessResets.h"
#include "engine/prefs/PreferenceStore.h"

namespace engine::testing {

World::World() : World(Def{}) {}

World::World(const Def& def) {
    // Whatever ran before in this process, the test starts on a fresh one.
    ProcessResets::RunAll();
    if (def.freshDataDirectory) {
        std::string pattern = (std::filesystem::temp_directory_path() / "pigmentus-test-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer.
        if (char* made = mkdtemp(pattern.data())) dataDir_ = made;
        Application::SetPersistentDataPath(dataDir_);
        PlayerPrefs::Open(dataDir_ + "/prefs.json");
    }
    EngineDef e;
    // The engine is handed pointers to members, which are declared before engine_ and so outlive
    // it.
    e.clock = &clock_;
    e.input = &input_;
    e.renderer = &renderer_;
    e.screenWidth = def.screenWidth;
    e.screenHeight = def.screenHeight;
    e.testRun = def.testRun;
    engine_ = std::make_unique<Engine>(e);
}

World::~World() {
    // The scene goes first: its teardown may still use process-wide state.
    engine_.reset();
    ProcessResets::RunAll();
    if (!dataDir_.empty()) {
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::filesystem::remove_all(dataDir_, ec);
    }
}

void World::Step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) {
        // Time moves before the frame runs, so the frame already sees the new time.
        clock_.Advance(dt);
        engine_->RunFrame();
    }
}

void World::Drag(Vector2 from, Vector2 to, int steps, int id) {
    Press(from, id);
    Step();
    // Starting at 1 skips the pressed position and ends exactly on `to`: 0 to 100 in 10 steps
    // moves to 10, 20 and so on up to 100. With the press and release frames that makes steps + 2
    // frames.
    for (int i = 1; i <= steps; ++i) {
        Move(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), id);
        Step();
    }
    Release(to, id);
    Step();
}

void World::MouseDrag(Vector2 from, Vector2 to, int button, int steps) {
    MouseDown(from, button);
    Step();
    for (int i = 1; i <= steps; ++i) {
        MouseMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Step();
    }
    MouseUp(to, button);
    Step();
}

void World::Tap(Vector2 p, int id) {
    Press(p, id);
    Step();
    Release(p, id);
    Step();
}

void World::Pinch(Vector2 center, float startGap, float endGap, int steps) {
    // Finger 0 is on the left: a gap of 200 around x = 500 puts the fingers at 400 and 600.
    auto at = [&](float gap, int finger) { return center + Vector2{finger == 0 ? -gap / 2 : gap / 2, 0}; };
    Press(at(startGap, 0), 0);
    Press(at(startGap, 1), 1);
    Step();
    for (int i = 1; i <= steps; ++i) {
        float gap = startGap + (endGap - startGap) * static_cast<float>(i) / static_cast<float>(steps);
        Move(at(gap, 0), 0);
        Move(at(gap, 1), 1);
        Step();
    }
    Release(at(endGap, 0), 0);
    Release(at(endGap, 1), 1);
    Step();
}

}  // namespace engine::testing
