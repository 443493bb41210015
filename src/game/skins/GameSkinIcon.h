#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/image/Sprite.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

class Palette;

/// One page of the palette selector: the skin's picture, its name and, while it is locked, a lock.
class GameSkinIcon : public engine::Cloneable<GameSkinIcon> {
public:
    engine::Ref<engine::UIImage> skinImage;
    engine::Ref<engine::UIText> skinNameText;
    /// Shown over a locked skin.
    engine::Ref<engine::GameObject> lockMark;

    /// Shows the sprite and the name (`palette` is not used: the layout belongs to the selector).
    void Init(const Palette* palette, std::shared_ptr<engine::Sprite> skinSprite, const std::string& skinName);
    /// Shows or hides the lock.
    void SetLocked(bool locked);
    /// A tap on the page: GameSkinSelector.Select().
    void OnTap();

    void RemapReferences(const engine::CloneMap& map) override;
};
