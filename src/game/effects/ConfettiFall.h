#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

/// The confetti of a clear: pieces that fall through the rect this sits on and start again at
/// its top once they leave at the bottom, turning as they go.
class ConfettiFall : public engine::Cloneable<ConfettiFall> {
public:
    /// One falling piece: reference pixels per second down, degrees per second about z.
    struct Piece {
        engine::Ref<engine::RectTransform> rect;
        float speed = 300.0f;
        float spin = 90.0f;
    };
    std::vector<Piece> pieces;

    /// Scaled game time: the fall stops with the game.
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override {
        for (Piece& p : pieces) p.rect = map.Remap(p.rect);
    }
};
