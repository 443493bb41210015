#pragma once
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"

class Palette;

/// One palette skin as shipped: its sprite (the identity its state is stored under), the word
/// that names it ("palette.<word>") and where its five starting inks sit on the board.
struct PaletteSkinDef {
    std::string sprite;    ///< e.g. "palette_oval", under assets/skins/
    std::string skinName;  ///< e.g. "Oval"
    /// World x and z of each ink's centre (the board lies at its usual place).
    engine::Vector2 red, blue, yellow, green, white;
};

/// The ten palette skins in selector order; the first is free.
const std::vector<PaletteSkinDef>& PaletteSkins();

/// Makes the ink layout of a skin: a Palette with its five anchors, under `parent` (scene root for
/// nullptr), at ink height.
Palette* BuildPaletteLayout(const PaletteSkinDef& skin, engine::Transform* parent);
