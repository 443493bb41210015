#pragma once
#include <memory>

#include "engine/core/Transform.h"
#include "engine/image/Sprite.h"

class Game;
class LanguageSelector;
class LevelSelector;

/// The level selector panel: nine icons a page, page buttons, a page label and a close button,
/// over a dimmed backdrop. Hidden until shown.
LevelSelector* BuildLevelSelectPanel(engine::Transform* parent, std::shared_ptr<engine::Sprite> okStar,
                                     std::shared_ptr<engine::Sprite> ngStar);

/// The language choice: one button per language, captioned in that language.
LanguageSelector* BuildLanguagePanel(engine::Transform* parent);
