#include "engine/sdl/TextureCache.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/image/Image.h"
#include "engine/image/Texture.h"

namespace engine {

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_)
        if (e.up.texture) SDL_DestroyTexture(e.up.texture);
}

const TextureCache::Uploaded* TextureCache::Get(const Texture& texture, const std::shared_ptr<const Texture>& owner,
                                                double now, Mirroring mirroring) {
    const auto key = std::make_pair(&texture, mirroring);
    auto it = entries_.find(key);
    // A new texture at the address of a destroyed one must not inherit its upload.
    if (it != entries_.end() && owner && it->second.owner.lock() != owner) {
        if (it->second.up.texture) SDL_DestroyTexture(it->second.up.texture);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry fresh;
        fresh.owner = owner;
        it = entries_.emplace(key, fresh).first;
        if (!Upload(texture, mirroring, it->second)) return nullptr;
    } else if (it->second.revision != texture.revision() || !it->second.up.texture) {
        if (!Upload(texture, mirroring, it->second)) return nullptr;
    }
    it->second.lastUsed = now;
    return &it->second.up;
}

namespace {
// SDL's software triangle filler samples only the first texel of textures under 4 pixels on a
// side, so tiny images go up enlarged (nearest neighbour; texture coordinates are unchanged).
constexpr int kMinSide = 4;
// Bytes of rows an upload passes to SDL at a time.
constexpr std::size_t kBandBytes = std::size_t{256} << 10;

int EnlargeFactor(int width, int height) {
    const int side = std::min(width, height);
    return side < kMinSide ? (kMinSide + side - 1) / side : 1;
}

Image Enlarged(const Image& img) {
    const int k = EnlargeFactor(img.width(), img.height());
    Image big(img.width() * k, img.height() * k);
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x) big.SetPixel32(x, y, img.GetPixel32(x / k, y / k));
    return big;
}

bool AllOpaque(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}
}  // namespace

std::pair<int, int> TextureCache::UploadSize(const Texture& texture) {
    // From the size alone: a texture of a file must not be decoded to learn it.
    const int w = texture.width(), h = texture.height();
    if (w <= 0 || h <= 0) return {0, 0};
    const int k = EnlargeFactor(w, h);
    return {w * k, h * k};
}

bool TextureCache::Upload(const Texture& texture, Mirroring mirroring, Entry& e) {
    e.revision = texture.revision();
    if (texture.pixels().empty()) return false;
    Image enlarged;
    bool tiny = texture.pixels().width() < kMinSide || texture.pixels().height() < kMinSide;
    if (tiny) enlarged = Enlarged(texture.pixels());
    const Image& img = tiny ? enlarged : texture.pixels();
    if (!e.up.texture || e.up.width != img.width() || e.up.height != img.height()) {
        if (e.up.texture) SDL_DestroyTexture(e.up.texture);
        e.up.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width(), img.height());
        if (!e.up.texture) {
            Log::Error(std::string("TextureCache: cannot create a texture: ") + SDL_GetError());
            return false;
        }
        e.up.width = img.width();
        e.up.height = img.height();
    }
    // Engine images keep the bottom row first; SDL's row 0 is drawn at the top of a copy, so rows go
    // up reversed and an upright image is copied without mirroring. They go in bands through a
    // small buffer: a whole background's worth of scratch memory would stay allocated for nothing.
    const auto w = static_cast<std::size_t>(img.width()), h = static_cast<std::size_t>(img.height());
    const std::size_t pitch = w * 4;
    const std::size_t band = std::max<std::size_t>(1, std::min(h, kBandBytes / pitch));
    rows_.resize(pitch * band);
    const std::uint8_t* from = img.bytes().data();
    const bool topBottom = (mirroring & 2) != 0, leftRight = (mirroring & 1) != 0;
    for (std::size_t top = 0; top < h; top += band) {
        const std::size_t rows = std::min(band, h - top);
        for (std::size_t i = 0; i < rows; ++i) {
            const std::size_t y = top + i;  // SDL's row
            const std::uint8_t* src = from + pitch * (topBottom ? y : h - 1 - y);
            std::uint8_t* row = rows_.data() + pitch * i;
            if (!leftRight) {
                std::memcpy(row, src, pitch);
                continue;
            }
            for (std::size_t x = 0; x < w; ++x) std::memcpy(row + 4 * (w - 1 - x), src + 4 * x, 4);
        }
        const SDL_Rect rect{0, static_cast<int>(top), static_cast<int>(w), static_cast<int>(rows)};
        SDL_UpdateTexture(e.up.texture, &rect, rows_.data(), static_cast<int>(pitch));
    }
    e.up.opaque = AllOpaque(img.bytes());
    SDL_SetTextureBlendMode(e.up.texture, SDL_BLENDMODE_BLEND);
    ++uploads_;
    return true;
}

void TextureCache::Prune(double now, double idleSeconds) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired() || now - it->second.lastUsed > idleSeconds) {
            if (it->second.up.texture) SDL_DestroyTexture(it->second.up.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t TextureCache::bytes() const {
    std::size_t n = 0;
    for (const auto& [key, e] : entries_) n += static_cast<std::size_t>(e.up.width) * e.up.height * 4;
    return n;
}

}  // namespace engine
