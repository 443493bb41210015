#include "game/level_select/LevelIcon.h"

#include <utility>

#include "engine/ui/Graphic.h"
#include "game/level/GameScore.h"

void LevelIcon::Init(std::shared_ptr<engine::Sprite> levelSprite, std::function<void()> onTap, int starCount,
                     bool isDisabled) {
    if (button) {
        // An icon is initialised once, but a listener left from an earlier Init would play that level.
        button->onClick.RemoveAllListeners();
        if (!isDisabled && onTap) button->onClick.AddListener(std::move(onTap));
    }
    if (levelImage) levelImage->SetSprite(std::move(levelSprite));
    engine::Ref<engine::UIImage> stars[] = {star1, star2, star3};
    for (int k = 1; k <= 3; ++k) {
        engine::UIImage* star = stars[k - 1].get();
        if (!star) continue;
        // A failure is stored as one star, but it cleared nothing: the icon shows it as unplayed.
        const bool earned = !isDisabled && GameScore::IsClear(starCount) && starCount >= k;
        star->SetSprite(earned ? okStar : ngStar);
        star->SetColor(earned ? OkStarColor : DisableStarColor);
    }
    if (isDisabled) {
        if (levelImage) levelImage->SetColor(DisableImageColor);
        if (button)
            if (engine::Graphic* g = button->targetGraphic()) g->SetColor(DisableButtonColor);
        if (wakuImage) wakuImage->SetColor(DisableButtonColor);
    } else if (wakuImage) {
        wakuImage->SetColor(engine::Color::white());
    }
}

void LevelIcon::RemapReferences(const engine::CloneMap& map) {
    levelImage = map.Remap(levelImage);
    wakuImage = map.Remap(wakuImage);
    button = map.Remap(button);
    star1 = map.Remap(star1);
    star2 = map.Remap(star2);
    star3 = map.Remap(star3);
}
