#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/image/Texture2D.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

/// A rectangle of a texture drawn as a picture: which pixels, where its origin lies and how many
/// pixels make one world unit. Shares its texture with other sprites cut from it.
class Sprite {
public:
    /// Sprite of the texture's rect (pixels, bottom-left origin) with the pivot given as a fraction
    /// of the rect (0.5, 0.5 = centre). Throws std::invalid_argument for a null texture, a rect
    /// outside it or pixelsPerUnit ≤ 0.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, std::string name = "");

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    /// The texture pixels the sprite shows.
    const Rect& rect() const { return rect_; }
    /// The same as rect(): the sprite is never packed or trimmed.
    const Rect& textureRect() const { return rect_; }
    /// Fraction of the rect where the sprite's origin lies.
    Vector2 pivot() const { return pivot_; }
    /// The pivot in pixels from the rect's bottom-left corner.
    Vector2 pivotPixels() const { return {pivot_.x * rect_.width, pivot_.y * rect_.height}; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// World size at scale 1: rect size ÷ pixelsPerUnit (world units).
    Vector2 worldSize() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    Sprite() = default;

    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    std::string name_;
};

}  // namespace engine
