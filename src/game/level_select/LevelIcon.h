#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/image/Sprite.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"

/// One level in the level selector: its picture, its frame and the stars last earned on it;
/// a locked level is a dark silhouette that cannot be tapped.
class LevelIcon : public engine::Cloneable<LevelIcon> {
public:
    static constexpr engine::Color DisableButtonColor{198.0f / 255, 220.0f / 255, 221.0f / 255, 1.0f};
    static constexpr engine::Color DisableImageColor{0.0f, 0.0f, 0.0f, 0.25f};
    static constexpr engine::Color OkStarColor{253.0f / 255, 255.0f / 255, 223.0f / 255, 1.0f};
    static constexpr engine::Color DisableStarColor{164.0f / 255, 164.0f / 255, 164.0f / 255, 1.0f};

    engine::Ref<engine::UIImage> levelImage;
    engine::Ref<engine::UIImage> wakuImage;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::UIImage> star1;
    engine::Ref<engine::UIImage> star2;
    engine::Ref<engine::UIImage> star3;
    std::shared_ptr<engine::Sprite> okStar;
    std::shared_ptr<engine::Sprite> ngStar;

    /// Shows the level; taps call onTap unless the level is locked (isDisabled). A stored count
    /// below a clear (a failed level's one star) shows no star.
    void Init(std::shared_ptr<engine::Sprite> levelSprite, std::function<void()> onTap, int starCount, bool isDisabled);

    void RemapReferences(const engine::CloneMap& map) override;
};
