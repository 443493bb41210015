#pragma once
#include <string>

#include <gtest/gtest.h>

#include "engine/core/ProcessResets.h"
#include "engine/image/Image.h"
#include "engine/sdl/HeadlessSurface.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlSession.h"
#include "engine/testing/World.h"

/// The whole Main scene with the shipped art, drawn by the software renderer only on the frames a
/// test photographs, so the rest of the run costs what a headless game frame costs; and the steps
/// that bring it to each of its screens.
class ScreensFixture : public ::testing::Test {
protected:
    // The world resets process-wide state when it is made and when it goes.
    engine::testing::World world;
    engine::SdlSession sdl{engine::SdlSession::Mode::Headless};
    engine::HeadlessSurface surface{1080, 1920};
    engine::SdlRenderer renderer{surface.renderer()};

    void SetUp() override;
    /// Loads the Main scene and steps past the start delay, until the cover is down.
    void Load();
    /// Draws one frame and saves it as screens/<name>.png; returns how many UI elements it drew.
    int Shot(const std::string& name);
    /// Draws one frame at the current screen size, saves it as screens/<name>.png and returns it.
    engine::Image ShotAtScreenSize(const std::string& name);
    /// Has the colour checker measure the canvas as it is now.
    void MeasureCanvas();
    /// Leaves on the canvas what a perfect painting would: each picture pixel under its canvas pixel.
    void PaintPerfectly();
    /// Starts the loaded level and finishes it with nothing painted, through to its fail screen.
    void FailUnpainted();

public:
    // The screens, each reached from a fresh load of the current level (public, so tables of
    // cases can name them).
    /// A level being set up under the load cover, which waits for the A/B settings to arrive.
    void ShowLoading();
    /// The title over a level, before the first stroke.
    void ShowTitle();
    /// A level being painted: the title gone, the skip button in, the Done button up.
    void ShowPainting();
    /// The result of a perfect painting: stars, Next and Retry.
    void ShowCleared();
    /// The result of an unpainted canvas: no stars and, with no rewarded video loaded, Retry alone.
    void ShowFailed();
    /// The same with a rewarded video loaded: Skip has slid in beside Retry.
    void ShowFailedWithRewardedVideo();
    /// The level selector over the level.
    void ShowLevelSelector();
    /// The language selector over the title.
    void ShowLanguageSelector();
};
