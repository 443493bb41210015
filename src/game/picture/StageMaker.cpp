/*
 * Sets up a level in two steps. Init picks the background and picture, clears the old overlays and
 * decides on the tutorial; one frame later ShowOverlays has the colour checker analyse the
 * picture, wraps the resulting textures in sprites and fades them in. Scene references are tested
 * before use, so a scene without some of them still gets the rest.
 */
#include "game/picture/StageMaker.h"

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "game/picture/ColorChecker.h"
#include "game/picture/StageList.h"
#include "game/util/LerpUtil.h"
#include "vellum/stage_system/StageScoreManager.h"

std::string StageMaker::AnswerNameOfLevel(int level) {
    StageMaker* maker = FindInstance();
    if (!maker) return "";
    auto sprite = maker->AnswerOfLevel(level);
    return sprite ? sprite->name() : "";
}

std::shared_ptr<engine::Sprite> StageMaker::AnswerOfLevel(int level) const {
    // The index is -1 exactly when the list is empty, which becomes a null picture here and an
    // empty name in AnswerNameOfLevel.
    const int k = StageList::IndexOfLevel(level, static_cast<int>(answers.size()));
    return k < 0 ? nullptr : answers[k];
}

std::shared_ptr<engine::Texture2D> StageMaker::GetTextureFromSprite(const std::shared_ptr<engine::Sprite>& sprite) {
    if (!sprite) return nullptr;
    const auto& source = sprite->texture();
    const engine::Rect r = sprite->rect();
    // Only a sprite narrower than its texture is cut out; otherwise the source is shared, not
    // copied, so writing to the result would change the sprite's own texture.
    if (static_cast<int>(r.width) == source->width()) return source;
    const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    texture->SetPixels(source->image().GetPixels(static_cast<int>(r.x), static_cast<int>(r.y), w, h));
    texture->Apply();
    return texture;
}

void StageMaker::Init(int currentLevel) {
    const int i = StageList::IndexOfLevel(currentLevel, static_cast<int>(backgrounds.size()));
    if (i >= 0 && backgroundImage1) backgroundImage1->SetSprite(backgrounds[i]);

    const std::shared_ptr<engine::Sprite> picture = AnswerOfLevel(currentLevel);
    if (!picture) engine::Log::Error("StageMaker.Init: no level pictures; the stage stays empty.");
    if (answer) answer->sprite = picture;
    if (line) line->sprite = nullptr;
    if (mask) mask->sprite = nullptr;
    // The lambda holds its own shared pointer, so the picture stays alive until the delayed call.
    if (picture) LerpUtil::Delay1FrameStart(*this, [this, picture] { ShowOverlays(picture); });

    // Worked out afresh by each Init, so replaying the tutorial picture after three clears leaves
    // the tutorial off.
    isMixTutorial = picture && picture->name() == MixTutorialPictureName &&
                    Vellum::StageSystem::StageScoreManager::Default().MaxClearStageID() < 3;
    if (mixTutorial) mixTutorial->SetActive(isMixTutorial);
}

void StageMaker::ShowOverlays(const std::shared_ptr<engine::Sprite>& picture) {
    ColorChecker& checker = colorChecker ? *colorChecker : *ColorChecker::Instance();
    // Must precede the overlay calls, because it creates the line and mask textures they read.
    checker.SetAnswer(*GetTextureFromSprite(picture));
    const engine::Rect rect = picture->rect();
    auto overlay = [&](const engine::Ref<engine::SpriteRenderer>& renderer, const std::shared_ptr<engine::Texture2D>& t,
                       const char* name) {
        if (!renderer) return;
        renderer->sprite =
            engine::Sprite::Create(t, engine::Rect(0, 0, rect.width, rect.height), {0.5f, 0.5f}, 100.0f, name);
        // Starts fully transparent; the fade below raises only the alpha.
        renderer->color = engine::Color(1, 1, 1, 0);
    };
    overlay(line, checker.LineTexture(), "Line");
    overlay(mask, checker.MaskTexture(), "Mask");
    engine::Ref<engine::SpriteRenderer> lineRef = line, maskRef = mask;
    LerpUtil::StartLerp(*this, OverlayFadeSeconds, [lineRef, maskRef](float t) {
        if (lineRef) lineRef->color = engine::Color(1, 1, 1, t);
        if (maskRef) maskRef->color = engine::Color(1, 1, 1, t);
    });
}

// Hides the tutorial object only; IsMixTutorial keeps its answer until the next Init.
void StageMaker::DoFirstMatch() {
    if (mixTutorial) mixTutorial->SetActive(false);
}
