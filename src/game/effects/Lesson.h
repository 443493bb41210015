#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIText.h"
#include "game/effects/LessonSteps.h"

namespace engine {
class TextMeasurer;
}

/// The first picture's lesson in words: one short line per step (mix, paint, press Done) on a card
/// between canvas and palette, each shown until the player has done the step once, and a finger
/// over the canvas that shows the hold and the stroke while the paint step lasts. It keeps out of
/// the way on every other picture.
class Lesson : public engine::Cloneable<Lesson> {
public:
    engine::Ref<engine::CanvasGroup> card;
    engine::Ref<engine::UIText> caption;
    /// Shows the paint step; drawn above the canvas (world units: where it holds, where it strokes to).
    engine::Ref<engine::SpriteRenderer> finger;
    engine::Vector3 strokeFrom;
    engine::Vector3 strokeTo;

    void Start() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

    /// The step on show.
    LessonSteps::Step step() const { return step_; }

private:
    void Show(LessonSteps::Step step);
    /// Narrows the caption to where its lines come out even, at the screen's scale and with the
    /// measurer the renderer draws it with; again whenever either changes.
    void FitCaption();
    bool CaptionFitted() const;
    void SetFingerAlpha(float a);
    engine::Routine PaintFinger();

    LessonSteps steps_;
    LessonSteps::Step step_ = LessonSteps::Step::Over;
    bool shown_ = false;  // a step has been put on the screen once (so the first frame always shows one)
    float captionWidth_ = 0.0f;  // the caption's full width, canvas units (0: not yet read)
    // What the caption was last fitted for.
    float fittedScale_ = 0.0f;
    const engine::TextMeasurer* fittedMeasurer_ = nullptr;
};
