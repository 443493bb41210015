/*
 * Builds sprites through one checking factory: the arguments are tested before the object exists,
 * so a refused call leaves nothing half made.
 */
#include "engine/image/Sprite.h"

#include <stdexcept>
#include <utility>

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, std::string name) {
    if (!texture) throw std::invalid_argument("Sprite needs a texture");
    // Negated so that NaN is refused too; a plain <= 0 test would let it through.
    if (!(pixelsPerUnit > 0.0f)) throw std::invalid_argument("Sprite pixelsPerUnit must be greater than 0");
    if (rect.x < 0 || rect.y < 0 || rect.width < 0 || rect.height < 0 ||
        rect.xMax() > static_cast<float>(texture->width()) || rect.yMax() > static_cast<float>(texture->height())) {
        throw std::invalid_argument("Sprite rect lies outside its texture");
    }
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    // Asks texture_ because the texture parameter was moved from above and is null by now.
    sprite->name_ = name.empty() ? sprite->texture_->name() : std::move(name);
    return sprite;
}

}  // namespace engine
