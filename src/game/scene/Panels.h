#pragma once
#include <functional>
#include <memory>

#include "engine/core/Transform.h"
#include "engine/image/Sprite.h"

class ClearDataDialog;
class Game;
class LanguageSelector;
class LevelSelector;

/// The level selector panel: nine icons a page, page buttons, a page label and a close button,
/// over a dimmed backdrop. Hidden until shown.
LevelSelector* BuildLevelSelectPanel(engine::Transform* parent, std::shared_ptr<engine::Sprite> okStar,
                                     std::shared_ptr<engine::Sprite> ngStar);

/// The language choice: one button per language, captioned in that language, and the progress
/// reset (onReset: ask whether to erase).
LanguageSelector* BuildLanguagePanel(engine::Transform* parent, std::function<void()> onReset);

/// The question before the progress reset: keep or erase. Hidden until shown.
ClearDataDialog* BuildClearDataDialog(engine::Transform* parent);
