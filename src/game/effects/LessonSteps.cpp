#include "game/effects/LessonSteps.h"

LessonSteps::Step LessonSteps::Next(const Seen& now) {
    seen_.matched = seen_.matched || now.matched;
    seen_.painted = seen_.painted || now.painted;
    seen_.finished = seen_.finished || now.finished;
    // Done can fade out again (it never does today); the line follows what is on the screen.
    seen_.doneShown = now.doneShown;
    if (seen_.finished) return Step::Over;
    if (!seen_.matched) return Step::Mix;
    if (!seen_.painted) return Step::Paint;
    return seen_.doneShown ? Step::Done : Step::Painted;
}

const char* LessonSteps::TextId(Step step) {
    switch (step) {
        case Step::Mix: return "lesson.mix";
        case Step::Paint: return "lesson.paint";
        case Step::Done: return "lesson.done";
        case Step::Painted:
        case Step::Over: return nullptr;
    }
    return nullptr;
}
