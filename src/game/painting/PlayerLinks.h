#pragma once
#include <functional>

#include "engine/math/Vector2.h"

class Palette;

/// The calls Player makes into the level flow, the stage, the effects and the device: one
/// function per operation, named as those components name them. The scene builder wires them;
/// an empty function means "not there" (false, nothing, no palette), so Player runs on its own
/// in tests and in scenes without the level flow.
struct PlayerLinks {
    std::function<bool()> IsStarted;                          // Game.IsStarted
    std::function<bool()> IsFinished;                         // Game.IsFinished
    std::function<void()> GameStart;                          // Game.GameStart()
    std::function<void()> ShowDone;                           // Game.ShowDone()
    std::function<bool()> IsMixTutorial;                      // StageMaker.IsMixTutorial
    std::function<void()> DoFirstMatch;                       // StageMaker.DoFirstMatch()
    std::function<void(float diff, bool needAnimation)> Zoom;  // UIEffects.Zoom(diff, needAnimation)
    std::function<void(engine::Vector2 screenPoint)> PopMatch;  // PopTextMaker.Pop(point, matchTemplate)
    std::function<void()> VibrateHeavy;                       // VibrationManager.Vibrate(ImpactHeavy)
    std::function<const Palette*()> CurrentPaletteSetting;    // GameSkinSelector.CurrentPaletteSetting
};
