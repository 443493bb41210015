#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Image;
class Texture;
struct TexelRect;

/// GPU copies of engine textures for one SDL renderer, uploaded on first use and again only when
/// the texture's revision moved. Rows go up top first, so a texture coordinate v (up) samples
/// SDL's row (1 - v) x height. A texture drawn mirrored gets an upload of its own with the
/// mirroring done once on the CPU (the software renderer mirrors a copy many times slower than it
/// copies). A texture that tells what changed since the last upload has only that part uploaded.
/// Entries whose texture is gone, or that were not drawn for a while, are dropped by Prune.
class TextureCache {
public:
    /// One uploaded texture: its SDL texture (owned by the cache), its size in texels (which may
    /// be larger than the engine texture's: tiny images go up enlarged) and whether every texel
    /// is opaque, so a copy with full alpha needs no blending.
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;
    };

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Which way an upload is mirrored against the texture, in SDL's row order: bit 1 left-right,
    /// bit 2 top-bottom (SDL_RendererFlip's values).
    using Mirroring = int;

    /// The upload of `texture`, made or refreshed when needed, marked as drawn at `now` (seconds,
    /// any steady clock the caller keeps); `owner` lets the cache tell when the texture is gone.
    /// nullptr for an empty image or a failed upload (logged).
    const Uploaded* Get(const Texture& texture, const std::shared_ptr<const Texture>& owner, double now = 0.0,
                        Mirroring mirroring = 0);
    /// The size in texels an upload of `texture` has (0 x 0 for an empty one), known before uploading.
    static std::pair<int, int> UploadSize(const Texture& texture);
    /// Drops entries whose engine texture no longer exists, and those not drawn since `now` -
    /// `idleSeconds` (a texture still alive but off screen: the backgrounds of other levels).
    void Prune(double now = 0.0, double idleSeconds = 0.0);
    /// How many uploads happened so far (first uploads and re-uploads).
    std::uint64_t uploads() const { return uploads_; }
    std::size_t size() const { return entries_.size(); }
    /// Bytes of texels held by the uploads.
    std::size_t bytes() const;

private:
    struct Entry {
        std::weak_ptr<const Texture> owner;
        Uploaded up;
        std::uint64_t revision = 0;
        double lastUsed = 0.0;
    };
    bool Upload(const Texture& texture, Mirroring mirroring, Entry& entry);
    // Copies `part` of `img` (image coordinates) into the entry's SDL texture, mirrored as asked.
    void CopyRows(const Image& img, Mirroring mirroring, const TexelRect& part, Entry& entry);

    SDL_Renderer* renderer_;
    std::map<std::pair<const Texture*, Mirroring>, Entry> entries_;
    std::uint64_t uploads_ = 0;
    std::vector<std::uint8_t> rows_;  // one upload's rows, top first
};

}  // namespace engine
