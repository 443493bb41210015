#pragma once
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

class GameSkinSelector;

/// Builds the palette skins of the "Main" scene under the UI canvas: a layout of the inks per skin,
/// the paged selector panel and the unlock offer, wired to the level's board and to the ad
/// manager's rewarded videos. The skin in use is on `board` from the start.
GameSkinSelector* BuildSkinSelector(engine::Transform* ui, engine::SpriteRenderer* board);
