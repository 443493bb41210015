#pragma once
#include <vector>

#include "engine/math/Color.h"

/// A way to mix a colour from the starting inks: start from one ink, then touch other inks in
/// turn, each touch pulling the colour a fraction `alpha` of the way toward that ink.
struct MixRecipe {
    struct Touch {
        int ink = 0;          ///< index into the inks the recipe was planned with
        float alpha = 0.5f;   ///< share of the touched ink in the blend after the touch
        engine::Color after;  ///< the colour the touch should leave
    };
    int base = 0;
    std::vector<Touch> touches;
    engine::Color result;
    float difference = 1.0f;  ///< colour difference of `result` from the target (0..1)
};

/// The best recipes for a target from these inks (at most two touches, touch shares within
/// [minAlpha, maxAlpha]), best first; distinct in their base and inks touched.
std::vector<MixRecipe> PlanRecipes(engine::Color target, const std::vector<engine::Color>& inks, float minAlpha,
                                   float maxAlpha);
