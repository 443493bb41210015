#include "engine/sdl/TextureCache.h"

#include <algorithm>
#include <cstring>
#include <optional>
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

}  // namespace

std::pair<int, int> TextureCache::UploadSize(const Texture& texture) {
    // From the size alone: a texture of a file must not be decoded to learn it.
    const int w = texture.width(), h = texture.height();
    if (w <= 0 || h <= 0) return {0, 0};
    const int k = EnlargeFactor(w, h);
    return {w * k, h * k};
}

bool TextureCache::Upload(const Texture& texture, Mirroring mirroring, Entry& e) {
    const std::uint64_t had = e.revision;
    e.revision = texture.revision();
    const Image& source = texture.pixels();
    if (source.empty()) return false;
    const bool tiny = source.width() < kMinSide || source.height() < kMinSide;
    // An upload of the same size that the texture can say what changed in takes just that part.
    if (e.up.texture && !tiny && e.up.width == source.width() && e.up.height == source.height()) {
        if (const std::optional<TexelRect> changed = texture.ChangedSince(had)) {
            if (!changed->empty()) CopyRows(source, mirroring, *changed, e);
            ++uploads_;
            return true;
        }
    }
    Image enlarged;
    if (tiny) enlarged = Enlarged(source);
    const Image& img = tiny ? enlarged : source;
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
    e.up.opaque = true;  // until CopyRows meets a translucent texel
    CopyRows(img, mirroring, {0, 0, img.width(), img.height()}, e);
    SDL_SetTextureBlendMode(e.up.texture, SDL_BLENDMODE_BLEND);
    texture.PixelsUploaded();
    ++uploads_;
    return true;
}

void TextureCache::CopyRows(const Image& img, Mirroring mirroring, const TexelRect& part, Entry& e) {
    // Engine images keep the bottom row first; SDL's row 0 is drawn at the top of a copy, so rows go
    // up reversed and an upright image is copied without mirroring. They go in bands through a
    // small buffer: a whole background's worth of scratch memory would stay allocated for nothing.
    const bool topBottom = (mirroring & 2) != 0, leftRight = (mirroring & 1) != 0;
    const auto W = static_cast<std::size_t>(img.width()), H = static_cast<std::size_t>(img.height());
    const auto w = static_cast<std::size_t>(part.width), h = static_cast<std::size_t>(part.height);
    // Where the part lands in SDL's rows and columns.
    const std::size_t left = leftRight ? W - (static_cast<std::size_t>(part.x) + w) : static_cast<std::size_t>(part.x);
    const std::size_t top = topBottom ? static_cast<std::size_t>(part.y) : H - (static_cast<std::size_t>(part.y) + h);
    const std::size_t pitch = w * 4;
    const std::size_t band = std::max<std::size_t>(1, std::min(h, kBandBytes / pitch));
    rows_.resize(pitch * band);
    const std::uint8_t* from = img.bytes().data();
    bool opaque = e.up.opaque;
    for (std::size_t first = 0; first < h; first += band) {
        const std::size_t rows = std::min(band, h - first);
        for (std::size_t i = 0; i < rows; ++i) {
            const std::size_t y = top + first + i;  // SDL's row
            const std::uint8_t* src = from + W * 4 * (topBottom ? y : H - 1 - y);
            std::uint8_t* row = rows_.data() + pitch * i;
            if (!leftRight) {
                std::memcpy(row, src + 4 * left, pitch);
            } else {
                for (std::size_t x = 0; x < w; ++x) std::memcpy(row + 4 * x, src + 4 * (W - 1 - (left + x)), 4);
            }
            for (std::size_t a = 3; opaque && a < pitch; a += 4) opaque = row[a] == 255;
        }
        const SDL_Rect rect{static_cast<int>(left), static_cast<int>(top + first), static_cast<int>(w),
                            static_cast<int>(rows)};
        SDL_UpdateTexture(e.up.texture, &rect, rows_.data(), static_cast<int>(pitch));
    }
    // A part made translucent ends copies without blending; one made opaque again keeps blending,
    // which only costs time.
    e.up.opaque = opaque;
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
