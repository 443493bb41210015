#pragma once
#include <array>

#include "engine/math/Color.h"

/// How close the five starting inks can mix to a colour: the nearest point of their convex hull
/// (weighted blends with non-negative weights summing to 1) in r, g, b.
class InkFit {
public:
    struct Result {
        std::array<float, 5> weights{};  ///< red, blue, yellow, green, white
        engine::Color blend;
        float difference = 1.0f;  ///< colour difference (distance ÷ √3) from the target
    };
    /// The five starting inks in the order of Result::weights.
    static const std::array<engine::Color, 5>& Inks();
    /// The nearest blend; exact (it tries every face of the hull).
    static Result Nearest(engine::Color target);
};
