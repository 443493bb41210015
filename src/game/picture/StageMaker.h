#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIImage.h"
#include "vellum/common/AutoCreateSingletonBehaviour.h"

class ColorChecker;

/// Builds the level's stage at scene start: picks the picture and background of the level, has the
/// colour checker analyse the picture and lays its outline and mask over the canvas.
class StageMaker : public Vellum::AutoCreateSingletonBehaviour<StageMaker> {
public:
    static constexpr const char* MixTutorialPictureName = "st_haert";

    /// The level pictures in play order; level n uses entry (n − 1) mod count.
    std::vector<std::shared_ptr<engine::Sprite>> answers;
    /// Backgrounds; level n uses entry (n − 1) mod their own count.
    std::vector<std::shared_ptr<engine::Sprite>> backgrounds;
    engine::Ref<engine::UIImage> backgroundImage1;
    /// The target picture beside the canvas, and the outline and mask laid over the canvas.
    engine::Ref<engine::SpriteRenderer> answer;
    engine::Ref<engine::SpriteRenderer> line;
    engine::Ref<engine::SpriteRenderer> mask;
    engine::Ref<ColorChecker> colorChecker;
    engine::Ref<engine::GameObject> mixTutorial;
    /// Seconds the outline and mask take to fade in.
    static constexpr float OverlayFadeSeconds = 0.15f;

    /// Builds the stage of a 1-based level: background and picture now, the analysis and the
    /// overlays on the next frame.
    void Init(int currentLevel);
    /// This level runs the ink-mixing tutorial (the tutorial picture, fewer than 3 clears).
    bool IsMixTutorial() const { return isMixTutorial; }
    /// The player mixed a matching colour for the first time: the tutorial has done its job.
    void DoFirstMatch();

    /// The name of the picture a 1-based level plays in this scene, "" when there are no pictures.
    static std::string AnswerNameOfLevel(int level);
    /// The picture of a level, or null when there are none.
    std::shared_ptr<engine::Sprite> AnswerOfLevel(int level) const;

    /// The pixels of a sprite as an image of their own (the source itself when the sprite spans its
    /// whole width).
    static std::shared_ptr<engine::Texture2D> GetTextureFromSprite(const std::shared_ptr<engine::Sprite>& sprite);

private:
    void ShowOverlays(const std::shared_ptr<engine::Sprite>& picture);
    bool isMixTutorial = false;
};
