/*
 * Holds the fixed table of creatives and hands out their pictures. A serial picks an entry, and
 * PosterOf and IconOf pass its paths to Load, which keeps the sprites in a map keyed by path so
 * that views share them. The map has no lock, hence the main-thread rule.
 */
#include "platform/ads/Creatives.h"

#include <array>
#include <map>

#include "engine/core/ProcessResets.h"
#include "engine/image/Sprite.h"
#include "engine/resources/Resources.h"

namespace platform::ads {

namespace {

const std::array<Creative, 2>& All() {
    static const std::array<Creative, 2> creatives = {
        Creative{"Puddle Hop", "Hop the lily pads before the rain stops!", "ads/poster_puddle_hop",
                 "ads/icon_puddle_hop", {0.16f, 0.45f, 0.62f, 1.0f}, {0.31f, 0.75f, 0.39f, 1.0f}},
        Creative{"Comet Bakery", "Bake cookies at the speed of light.", "ads/poster_comet_bakery",
                 "ads/icon_comet_bakery", {0.17f, 0.11f, 0.36f, 1.0f}, {0.94f, 0.36f, 0.52f, 1.0f}},
    };
    return creatives;
}

// Decoded art by resource path. Dropped by the process resets so a test's fresh assets folder is
// read again; the game decodes each picture once.
std::map<std::string, std::shared_ptr<engine::Sprite>>& Cache() {
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    // Registered once, on the first call; the lambda needs no capture because the map is static.
    static const engine::ProcessReset reset("StandInAdNetwork creatives", [] { cache.clear(); });
    return cache;
}

std::shared_ptr<engine::Sprite> Load(const std::string& path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto sprite = engine::Resources::Exists(path) ? engine::Resources::LoadSprite(path) : nullptr;
    // A missing picture is stored as null too, so later calls return null without looking again
    // until a reset clears the map.
    cache[path] = sprite;
    return sprite;
}

}  // namespace

// With two creatives, serial 7 gives index 1, Comet Bakery. The reference points into a static
// table, so callers may keep its address.
const Creative& CreativeFor(std::uint64_t serial) { return All()[serial % All().size()]; }

std::shared_ptr<engine::Sprite> PosterOf(const Creative& creative) { return Load(creative.posterPath); }
std::shared_ptr<engine::Sprite> IconOf(const Creative& creative) { return Load(creative.iconPath); }

}  // namespace platform::ads
