#include "engine/sdl/Letterbox.h"

namespace engine {

Letterbox Letterbox::Fit(int dw, int dh, int aw, int ah) {
    if (dw <= 0 || dh <= 0 || aw <= 0 || ah <= 0) return {0, 0, dw > 0 ? dw : 1, dh > 0 ? dh : 1};
    Letterbox b;
    // Integer arithmetic so a window of exactly the aspect gets the whole area.
    if (static_cast<long long>(dw) * ah > static_cast<long long>(dh) * aw) {
        b.height = dh;
        b.width = static_cast<int>(static_cast<long long>(dh) * aw / ah);
    } else {
        b.width = dw;
        b.height = static_cast<int>(static_cast<long long>(dw) * ah / aw);
    }
    b.x = (dw - b.width) / 2;
    b.y = (dh - b.height) / 2;
    return b;
}

}  // namespace engine
