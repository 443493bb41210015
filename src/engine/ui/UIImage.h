#pragma once
#include <memory>

#include "engine/image/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageMesh.h"

namespace engine {

/// A sprite (or a plain colour when it has none) stretched over its rect, whole or filled
/// (horizontal, vertical or radial, by a fill amount).
class UIImage : public Cloneable<UIImage, Graphic> {
public:
    Kind kind() const override { return Kind::Image; }

    /// Shared with whoever else shows it; nullptr draws the colour alone.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    ImageType type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    FillMethod fillMethod() const { return fill_.method; }
    void SetFillMethod(FillMethod m) { fill_.method = m; }
    FillOrigin fillOrigin() const { return fill_.origin; }
    void SetFillOrigin(FillOrigin o) { fill_.origin = o; }
    /// 0 to 1; values outside are clamped.
    float fillAmount() const { return fill_.amount; }
    void SetFillAmount(float a) { fill_.amount = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
    bool fillClockwise() const { return fill_.clockwise; }
    void SetFillClockwise(bool v) { fill_.clockwise = v; }
    const FillSpec& fill() const { return fill_; }
    /// Keeps the sprite's aspect ratio inside the rect (centred) instead of stretching.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }

    /// The screen rect the picture covers inside `rect` (smaller when preserving the aspect).
    Rect DrawRect(const Rect& rect) const;
    /// The sprite's part of its texture as texture coordinates (the whole texture without one).
    Rect UvRect() const;

private:
    std::shared_ptr<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillSpec fill_;
    bool preserveAspect_ = false;
};

}  // namespace engine
