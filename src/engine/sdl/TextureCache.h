#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

/// GPU copies of engine textures for one SDL renderer, uploaded on first use and again only when
/// the texture's revision moved. Entries whose texture is gone are dropped by Prune.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The SDL texture for `texture` (owned by the cache), uploading when needed; `owner` lets the
    /// cache tell when the texture is gone. nullptr for an empty image or a failed upload (logged).
    SDL_Texture* Get(const Texture& texture, const std::shared_ptr<const Texture>& owner);
    /// Drops entries whose engine texture no longer exists.
    void Prune();
    /// How many uploads happened so far (first uploads and re-uploads).
    std::uint64_t uploads() const { return uploads_; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Texture> owner;
        SDL_Texture* texture = nullptr;
        std::uint64_t revision = 0;
        int width = 0, height = 0;
    };
    bool Upload(const Texture& texture, Entry& entry);

    SDL_Renderer* renderer_;
    std::unordered_map<const Texture*, Entry> entries_;
    std::uint64_t uploads_ = 0;
};

}  // namespace engine
