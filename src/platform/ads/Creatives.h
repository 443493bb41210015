#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Color.h"

namespace engine {
class Sprite;
}

namespace platform::ads {

/// One fictional app of ours that the stand-in network advertises: its art under assets/ads and
/// the words its creatives carry.
struct Creative {
    std::string appName;
    std::string tagline;
    std::string posterPath;  ///< 900 x 1300
    std::string iconPath;    ///< 256 x 256
    engine::Color backdrop;  ///< behind the poster, filling the rest of the screen
    engine::Color accent;    ///< the call-to-action button
};

/// The creatives in rotation; `serial` picks one (each ad keeps the one it loaded with).
const Creative& CreativeFor(std::uint64_t serial);

/// The creative's art, decoded once per process run and shared by every view showing it (main
/// thread; null when the asset is missing, which draws the backdrop colour alone).
std::shared_ptr<engine::Sprite> PosterOf(const Creative& creative);
std::shared_ptr<engine::Sprite> IconOf(const Creative& creative);

}  // namespace platform::ads
