#include "engine/sdl/TextureCache.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/image/Texture.h"

namespace engine {

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* TextureCache::Get(const Texture& texture, const std::shared_ptr<const Texture>& owner) {
    auto it = entries_.find(&texture);
    // A new texture at the address of a destroyed one must not inherit its upload.
    if (it != entries_.end() && owner && it->second.owner.lock() != owner) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry fresh;
        fresh.owner = owner;
        it = entries_.emplace(&texture, fresh).first;
        if (!Upload(texture, it->second)) return nullptr;
    } else if (it->second.revision != texture.revision() || !it->second.texture) {
        if (!Upload(texture, it->second)) return nullptr;
    }
    return it->second.texture;
}

namespace {
// SDL's software triangle filler samples only the first texel of textures under 4 pixels on a
// side, so tiny images go up enlarged (nearest neighbour; texture coordinates are unchanged).
constexpr int kMinSide = 4;

Image Enlarged(const Image& img) {
    int k = (kMinSide + std::min(img.width(), img.height()) - 1) / std::min(img.width(), img.height());
    Image big(img.width() * k, img.height() * k);
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x) big.SetPixel32(x, y, img.GetPixel32(x / k, y / k));
    return big;
}
}  // namespace

bool TextureCache::Upload(const Texture& texture, Entry& e) {
    e.revision = texture.revision();
    if (texture.pixels().empty()) return false;
    Image enlarged;
    bool tiny = texture.pixels().width() < kMinSide || texture.pixels().height() < kMinSide;
    if (tiny) enlarged = Enlarged(texture.pixels());
    const Image& img = tiny ? enlarged : texture.pixels();
    if (!e.texture || e.width != img.width() || e.height != img.height()) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width(), img.height());
        if (!e.texture) {
            Log::Error(std::string("TextureCache: cannot create a texture: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        e.width = img.width();
        e.height = img.height();
    }
    // Rows go up bottom first, so SDL's row 0 is the image's bottom row and v maps to SDL's y as is.
    SDL_UpdateTexture(e.texture, nullptr, img.bytes().data(), img.width() * 4);
    ++uploads_;
    return true;
}

void TextureCache::Prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
