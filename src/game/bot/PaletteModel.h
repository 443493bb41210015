#pragma once
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

class Player;

/// What a player sees of the palette (every blob's place, size, ink and colour) and a forecast of
/// one mixing step on it: the auto-player's way of judging a drag before making it.
class PaletteModel {
public:
    struct Blob {
        engine::Vector3 center;  ///< world units
        float radius = 0.3f;     ///< world units, of its round collider
        float height = 0.2f;     ///< its ink
        engine::Color color;
        bool clone = false;  ///< left by a drag (the starting blobs are not)
        bool alive = true;
    };

    /// The palette of the scene's player: its active blobs, the held one and the press height.
    static PaletteModel Read(const Player& player);

    /// One mixing step through a ray that meets the palette board at `boardPoint`: the held blob is
    /// copied there and the blobs the swept sphere touches go through the game's mixing rule. Returns the brush colour; `touchedStart` (if given) says whether a
    /// starting blob took part. The random pick is taken to land on a copy, so starting blobs keep
    /// their colour (the likely case; the model is re-read every frame anyway).
    engine::Color Mix(const engine::Ray& ray, engine::Vector3 boardPoint, bool* touchedStart = nullptr);

    /// Whether the swept sphere of a step through this ray would touch a blob.
    bool Touches(const engine::Ray& ray, const Blob& blob) const;

    std::vector<Blob> blobs;
    int held = -1;  ///< index into blobs, -1 when nothing was picked yet
    float pressHeight = 0.2f;
    engine::Color brush;  ///< the brush colour before the next step
};
