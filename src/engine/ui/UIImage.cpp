/*
 * Computes the geometry for drawing an image: the area it covers on screen and the part of the
 * texture it samples.
 */
#include "engine/ui/UIImage.h"

namespace engine {

Rect UIImage::DrawRect(const Rect& rect) const {
    if (!preserveAspect_ || !sprite_ || sprite_->rect().height <= 0.0f || rect.height <= 0.0f) return rect;
    float spriteAspect = sprite_->rect().width / sprite_->rect().height;
    float rectAspect = rect.width / rect.height;
    // A 200x100 sprite in a 100x100 rect is limited by width: h is 50, and the picture is raised
    // by 25 to centre it.
    if (spriteAspect > rectAspect) {
        float h = rect.width / spriteAspect;
        return {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
    }
    float w = rect.height * spriteAspect;
    return {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
}

Rect UIImage::UvRect() const {
    // Also keeps the divisions below from dividing by zero.
    if (!sprite_ || !sprite_->texture() || sprite_->texture()->width() == 0 || sprite_->texture()->height() == 0)
        return {0, 0, 1, 1};
    auto w = static_cast<float>(sprite_->texture()->width());
    auto h = static_cast<float>(sprite_->texture()->height());
    const Rect& r = sprite_->rect();
    return {r.x / w, r.y / h, r.width / w, r.height / h};
}

}  // namespace engine
