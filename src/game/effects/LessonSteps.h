#pragma once

/// Which line of the first picture's lesson shows: each step's line stays until the player has
/// done that step once, and what was done stays done.
class LessonSteps {
public:
    enum class Step {
        Mix,      ///< mix a colour of the picture: drag one ink onto another
        Paint,    ///< hold on the canvas, then paint
        Painted,  ///< painting goes on; nothing to say until Done shows
        Done,     ///< Done is there: press it
        Over      ///< the level is over
    };

    /// What the player has done by this frame.
    struct Seen {
        bool matched = false;    ///< a mix met a colour of the picture
        bool painted = false;    ///< paint landed on the canvas
        bool doneShown = false;  ///< the Done control is showing
        bool finished = false;   ///< Done was pressed
    };

    /// Takes this frame's observations and returns the step to show.
    Step Next(const Seen& now);
    /// The text id of a step's line; nullptr for the steps without one.
    static const char* TextId(Step step);

private:
    Seen seen_;  // every flag once set stays set
};
