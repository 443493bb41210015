#include "game/effects/Lesson.h"

#include <algorithm>

#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"
#include "game/level/Game.h"
#include "game/painting/Player.h"
#include "game/picture/StageMaker.h"
#include "game/text/LangLocalizer.h"
#include "game/util/BalancedWrap.h"
#include "game/util/CanvasGroupExtensions.h"
#include "game/util/LerpUtil.h"

namespace {

// Where the finger's tip sits relative to the point it shows: right of it and below, lifted
// toward the camera so it draws over the canvas.
constexpr engine::Vector3 kTipOffset{0.75f, 1.0f, -1.0f};

// Screen pixels per canvas unit of a text's rect `width` canvas units wide (0 while it has none).
float ScaleOf(const engine::RectTransform& rect, float width) {
    return width > 0.0f ? rect.ScreenRect().width / width : 0.0f;
}

bool OnLessonPicture() {
    const StageMaker* stage = StageMaker::Instance();
    return stage && stage->IsMixTutorial();
}

}  // namespace

void Lesson::Start() {
    SetFingerAlpha(0.0f);
    if (!OnLessonPicture()) {
        if (card) CanvasGroupExtensions::Hide(*card);
        if (finger) finger->gameObject()->SetActive(false);
        SetEnabled(false);
        return;
    }
    StartRoutine(PaintFinger());
    Update();
}

void Lesson::RemapReferences(const engine::CloneMap& map) {
    card = map.Remap(card);
    caption = map.Remap(caption);
    finger = map.Remap(finger);
}

void Lesson::Update() {
    LessonSteps::Seen now;
    const StageMaker* stage = StageMaker::Instance();
    // The mixing lesson's marks go away on the first match (StageMaker::DoFirstMatch).
    now.matched = stage && !(stage->mixTutorial && stage->mixTutorial->activeSelf());
    if (const Player* player = Player::FindInstance()) now.painted = player->stamps() > 0;
    if (const Game* game = Game::FindInstance()) {
        now.doneShown = game->doneCanvas && game->doneCanvas->alpha() > 0.5f;
        now.finished = game->IsFinished;
    }
    const LessonSteps::Step next = steps_.Next(now);
    if (!shown_ || next != step_) Show(next);
    // The window was resized, or the renderer's font came in after the first frame.
    if (!CaptionFitted()) FitCaption();
}

void Lesson::Show(LessonSteps::Step step) {
    step_ = step;
    shown_ = true;
    const char* id = LessonSteps::TextId(step);
    if (caption && id) {
        caption->SetText(LangLocalizer::Loc(id));
        FitCaption();
    }
    if (card) {
        if (id)
            CanvasGroupExtensions::Show(*card);
        else
            CanvasGroupExtensions::Hide(*card);
        // The card only tells; presses go through it to the canvas and the palette.
        card->SetBlocksRaycasts(false);
        card->SetInteractable(false);
    }
    if (step != LessonSteps::Step::Paint) SetFingerAlpha(0.0f);
}

bool Lesson::CaptionFitted() const {
    if (!caption || captionWidth_ <= 0.0f) return !caption;
    const engine::RectTransform* rect = caption->rectTransform();
    return !rect ||
           (ScaleOf(*rect, rect->rect().width) == fittedScale_ && &engine::ActiveTextMeasurer() == fittedMeasurer_);
}

void Lesson::FitCaption() {
    engine::RectTransform* rect = caption ? caption->rectTransform() : nullptr;
    if (!rect) return;
    if (captionWidth_ <= 0.0f) captionWidth_ = rect->sizeDelta().x;
    const float height = rect->sizeDelta().y;
    rect->SetSizeDelta({captionWidth_, height});
    const float scale = ScaleOf(*rect, captionWidth_);
    if (scale <= 0.0f) return;
    const float width = BalancedWrapWidth(*caption, scale, captionWidth_ * scale);
    // Half a pixel more, so the round trip through canvas units never costs a line.
    rect->SetSizeDelta({std::min(captionWidth_, (width + 0.5f) / scale), height});
    fittedScale_ = ScaleOf(*rect, rect->rect().width);
    fittedMeasurer_ = &engine::ActiveTextMeasurer();
}

void Lesson::SetFingerAlpha(float a) {
    if (finger) finger->color = engine::Color::white().WithAlpha(a);
}

engine::Routine Lesson::PaintFinger() {
    if (!finger) co_return;
    engine::Ref<engine::SpriteRenderer> f = finger;
    const engine::Vector3 a = strokeFrom + kTipOffset, b = strokeTo + kTipOffset;
    for (;;) {
        if (step_ != LessonSteps::Step::Paint) {
            co_await engine::NextFrame{};
            continue;
        }
        f->transform().SetPosition(a);
        engine::Routine in = LerpUtil::Lerp(0.2f, [this](float t) { SetFingerAlpha(t); });
        co_await in;
        // The hold that fills the ring, then the stroke.
        co_await engine::Seconds{0.4f};
        engine::Routine move = LerpUtil::LerpSignInOut(1.0f, [f, a, b](float t) {
            if (f) f->transform().SetPosition(engine::Vector3::LerpUnclamped(a, b, t));
        });
        co_await move;
        engine::Routine out = LerpUtil::Lerp(0.2f, [this](float t) { SetFingerAlpha(1.0f - t); });
        co_await out;
        co_await engine::Seconds{0.3f};
    }
}
