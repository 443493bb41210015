#pragma once
#include "engine/core/Input.h"
#include "engine/math/Vector2.h"

/// The auto-player's hand for the framework's dialogs and the consent form drawn above the game:
/// while one is up it taps the dialog's main button, a press and a release like a player's; the
/// rate dialog it puts off with a tap on the backdrop.
class DialogAnswerer {
public:
    /// Canvases from this sorting order up hold the dialogs.
    static constexpr int DialogSortingOrder = 30000;
    /// A screen point on the backdrop, clear of every dialog (they sit in the middle) and of the
    /// banner (a bottom strip above the backdrop): the top-left corner.
    static engine::Vector2 BesideTheDialogs();

    explicit DialogAnswerer(engine::ScriptedInput& input) : input_(input) {}
    /// Queues this frame's tap when a dialog is up; true while a dialog (or a tap) holds the frame,
    /// so the game's own play waits.
    bool Step();
    /// Dialogs answered so far: taps on a main button or beside the rate dialog.
    int answered() const { return answered_; }

private:
    engine::ScriptedInput& input_;
    bool pressed_ = false;
    engine::Vector2 at_;
    int settle_ = 0;  // frames to let a dialog appear fully before tapping
    int answered_ = 0;
};
