#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

/// The palette's mixing rule over plain blob data: the game applies it to the blobs a press
/// touches, and the auto-player's forecast runs the very same step on its model of the palette.
namespace inkmixing {

/// World units: the radius of the sphere a press sweeps along its ray to find the blobs it touches.
inline constexpr float TouchRadius = 0.25f;
/// Squared world units: a copy laid this near another blob takes that blob's place.
inline constexpr float AbsorbDistance2 = 0.005f;
/// Squared world units: trail copies this near a fresh copy take the blend with it.
inline constexpr float ShareDistance2 = 1.0f;
/// The ink a held blob keeps however often a drag halves it.
inline constexpr float MinHeight = 0.03f;
/// Squared colour distance (all four channels) under which touched inks count as one colour.
inline constexpr float SameColor2 = 1e-10f;

/// One blob as the rule sees it.
struct Blob {
    engine::Vector3 center;  ///< world units
    float height = 0.0f;     ///< its ink
    engine::Color color;
    bool clone = false;  ///< left by a drag (the starting blobs are not)
};

/// One mixing step: the held blob has just left a copy of itself at `copyAt`, and the press
/// touches `touched` (the copy usually among them).
struct Step {
    std::vector<Blob> touched;
    std::optional<std::size_t> copy;  ///< which of `touched` is that copy (it never absorbs itself)
    engine::Vector3 copyAt;           ///< world units
    float heldHeight = 0.0f;          ///< the held blob's ink before the step
};

/// What the step does. Indices are into Step::touched.
struct Outcome {
    /// The touched inks blended by height: the new brush colour; none when nothing was touched.
    std::optional<engine::Color> brush;
    /// The touched inks were not all one colour: one blob the game picks at random among the
    /// touched takes the blend in a colour of its own, and `sharers` take it with that blob.
    bool recolour = false;
    /// Blobs the copy landed on: they go.
    std::vector<std::size_t> absorbed;
    /// Trail copies near the copy (the copy itself included) that take the blend; empty unless
    /// `recolour`.
    std::vector<std::size_t> sharers;
    /// The ink left on both the held blob and its copy: half of it, down to MinHeight.
    float heldHeight = 0.0f;
};

/// Applies the rule to one step.
Outcome Mix(const Step& step);

}  // namespace inkmixing
