#pragma once
#include <array>
#include <string>

#include "engine/math/Color.h"

/// The shortest way the tool finds to mix a colour: whole parts of the five starting inks, blended
/// in proportion, close enough that the game snaps the brush to the colour (within
/// AnswerAnalysis::MatchThreshold). One part of one ink is a starting ink used as it is.
struct InkRecipe {
    /// Recipes of more parts than this are not searched; a colour that needs more has none.
    static constexpr int MaxParts = 12;

    bool found = false;
    std::array<int, 5> parts{};  ///< red, blue, yellow, green, white (InkFit::Inks order)
    engine::Color blend;
    float difference = 1.0f;  ///< colour difference of `blend` from the target

    /// All parts together; 0 when none was found.
    int Parts() const;
    /// How many different inks the recipe uses.
    int Inks() const;
    /// Touches after picking up the first part: one per further part; 0 for a starting ink.
    int Steps() const { return found ? Parts() - 1 : 0; }
    /// "2 red + 1 white", or "none within 12 parts".
    std::string Text() const;

    /// The recipe of the fewest parts that comes within the match threshold; among as short ones
    /// the closest, then the first in a fixed order, so the answer never depends on the run.
    static InkRecipe Shortest(engine::Color target);
};
