#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/image/Sprite.h"
#include "engine/math/Color.h"

namespace engine {

/// Draws a sprite at its object, in the object's local x-z plane facing local +y (the playfield
/// plane), sized sprite world size × the object's scale and tinted by color. Data only: the
/// renderer reads it each frame; higher sortingOrder draws on top.
class SpriteRenderer : public Cloneable<SpriteRenderer> {
public:
    /// May be null: nothing is drawn.
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
};

}  // namespace engine
