#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "game/placeholders/AutoCreateSingleton.h"

class ColorChecker;

/// Builds the level's stage at scene start: picks the picture and background of the level, has the
/// colour checker analyse the picture and lays its outline and mask over the canvas.
class StageMaker : public placeholder::AutoCreateSingletonBehaviour<StageMaker> {
public:
    static const char* SingletonObjectName() { return "StageMaker"; }
    static constexpr const char* MixTutorialPictureName = "st_haert";

    /// The level pictures in play order; level n uses entry (n − 1) mod count.
    std::vector<std::shared_ptr<engine::Sprite>> answers;
    /// Backgrounds; level n uses entry (n − 1) mod their own count.
    std::vector<std::shared_ptr<engine::Sprite>> backgrounds;

    /// The name of the picture a 1-based level plays in this scene, "" when there are no pictures.
    static std::string AnswerNameOfLevel(int level);
    /// The picture of a level, or null when there are none.
    std::shared_ptr<engine::Sprite> AnswerOfLevel(int level) const;

    /// The pixels of a sprite as an image of their own (the source itself when the sprite spans its
    /// whole width).
    static std::shared_ptr<engine::Texture2D> GetTextureFromSprite(const std::shared_ptr<engine::Sprite>& sprite);
};
