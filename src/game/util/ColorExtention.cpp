/*
 * Turns colours into integer keys and compares them by squared distance, which needs no square
 * root as long as thresholds are squared too.
 */
#include "game/util/ColorExtention.h"

#include "engine/image/Image.h"

int ColorExtention::GetColorHash(engine::Color color) {
    const engine::Color32 c = engine::ToColor32(color);
    // Three decimal digits hold a channel's 0 to 255, so channels never overlap: (255, 128, 0)
    // gives 255128000. The largest value, 255255255, fits a 32-bit int.
    return c.r * 1000000 + c.g * 1000 + c.b;
}

float ColorExtention::SquaredDistance(engine::Color a, engine::Color b) {
    const engine::Color d = a - b;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a;
}

float ColorExtention::SquaredRgbDistance(engine::Color a, engine::Color b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b;
    return r * r + g * g + bl * bl;
}

bool ColorExtention::IsApproximatelyWhite(engine::Color color) {
    return SquaredDistance(color, engine::Color::white()) < 1e-10f;
}

bool ColorExtention::IsApproximatelyClear(engine::Color color) {
    // Alpha and colour both count, so a fully transparent white is not clear.
    return SquaredDistance(color, engine::Color::clear()) < 1e-10f;
}
