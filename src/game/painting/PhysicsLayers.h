#pragma once

/// One physics layer of the game: the index an object is put on and the mask a query passes to
/// meet objects on it.
struct PhysicsLayer {
    int index;
    constexpr int mask() const { return 1 << index; }
};

/// The playfield's layers, the only ones the game's queries look at.
namespace physicslayers {
inline constexpr PhysicsLayer Ink{9};       // the ink blobs
inline constexpr PhysicsLayer Palette{10};  // the palette board
inline constexpr PhysicsLayer Canvas{11};   // the painting canvas
}  // namespace physicslayers
