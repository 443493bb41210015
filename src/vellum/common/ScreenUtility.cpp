/*
 * Measures the current screen in pixels and inches, matches it to a fixed device table and derives
 * safe areas. The screen is queried again for each measurement, while the table is built once and
 * shared by the model lookups, which hand out references into it. A lookup that finds nothing
 * gives the Undefined entry, so callers can test IsUndefined() instead of handling a null.
 */
#include "vellum/common/ScreenUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/Screen.h"

namespace Vellum {

bool ScreenUtility::Model::IsNotchedIphone() const {
    // The enum's number carries the family: 1000 to 1999 counts as a notched iPhone, so 1005
    // passes and 2000, the first iPad, does not.
    const int size = static_cast<int>(Size);
    return size >= NotchedIphone && size < Ipad;
}

std::string ScreenUtility::Model::GetRepresentativeName() const {
    // "iPhone XR / iPhone 11" gives "iPhone XR"; a name without the separator comes back whole.
    const auto cut = Name.find(" / ");
    return cut == std::string::npos ? Name : Name.substr(0, cut);
}

const std::vector<ScreenUtility::Model>& ScreenUtility::Models() {
    using R = engine::Rect;
    // Undefined has to stay first, as the lookups return front() when nothing matches. Its areas
    // keep the size read here even if the screen later rotates.
    static const std::vector<Model> models = [] {
        const R screen(0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
        return std::vector<Model>{
            {Size::Undefined, 0.0f, "Undefined", {0, 0}, screen, screen},
            {Size::iPhone_X_XS_11Pro_12mini_13mini,
             5.8f,
             "iPhone X / iPhone XS / iPhone 11 Pro / iPhone 12 mini / iPhone 13 mini",
             {1125, 2436},
             R(0, 102, 1125, 2202),
             R(132, 63, 2172, 1062)},
            {Size::iPhone_XR_11, 6.1f, "iPhone XR / iPhone 11", {828, 1792}, R(0, 68, 828, 1636), R(88, 42, 1616, 786)},
            {Size::iPhone_XSMax_11ProMax,
             6.5f,
             "iPhone XS Max / iPhone 11 Pro Max",
             {1242, 2688},
             R(0, 102, 1242, 2454),
             R(132, 63, 2424, 1179)},
            {Size::iPhone_12_12Pro_13_13Pro_14,
             6.1f,
             "iPhone 12 / iPhone 12 Pro / iPhone 13 / iPhone 13 Pro / iPhone 14",
             {1170, 2532},
             R(0, 96, 1170, 2312),
             R(124, 59, 2283, 1111)},
            {Size::iPhone_12ProMax_13ProMax_14Plus,
             6.7f,
             "iPhone 12 Pro Max / iPhone 13 Pro Max / iPhone 14 Plus",
             {1284, 2778},
             R(0, 105, 1284, 2536),
             R(136, 65, 2505, 1219)},
            {Size::iPhone_14ProMax,
             6.7f,
             "iPhone 14 Pro Max",
             {1290, 2796},
             R(0, 177, 2517, 2796),
             R(177, 63, 2442, 1227)},
            {Size::iPad_Pro110, 11.0f, "iPad Pro 11.0\"", {1668, 2388}, R(0, 40, 1668, 2348), R(0, 40, 2388, 1628)},
            {Size::iPad_Pro129, 12.9f, "iPad Pro 12.9\"", {2048, 2732}, R(0, 40, 2048, 2692), R(0, 40, 2732, 2008)},
        };
    }();
    return models;
}

ScreenUtility::ScreenFormat ScreenUtility::GetScreenFormat() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    if (w < h) return ScreenFormat::Portrait;
    if (h < w) return ScreenFormat::Landscape;
    return ScreenFormat::Square;
}

engine::Rect ScreenUtility::GetScreenArea() {
    return engine::Rect(0, 0, static_cast<float>(engine::Screen::width()),
                        static_cast<float>(engine::Screen::height()));
}

float ScreenUtility::GetDisplayInchSize() {
    float dpi = engine::Screen::dpi();
    // The negated test catches NaN too; with 1 as the divisor the result is the diagonal in
    // pixels.
    if (!(dpi > 0.0f)) dpi = 1.0f;
    const float w = static_cast<float>(engine::Screen::width()) / dpi;
    const float h = static_cast<float>(engine::Screen::height()) / dpi;
    return std::sqrt(w * w + h * h);
}

bool ScreenUtility::IsTablet(float threshold) {
    const int longer = std::max(engine::Screen::width(), engine::Screen::height());
    const auto platform = engine::Application::platform();
    const bool phoneOs =
        platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
    // At 264 dpi a 1668 x 2388 screen measures about 6.3 x 9.0 inches, 11.0 on the diagonal, and
    // passes the default 7.4 on a phone OS.
    return longer >= 800 && phoneOs && GetDisplayInchSize() >= threshold;
}

const ScreenUtility::Model& ScreenUtility::GetModels() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    for (const Model& m : Models()) {
        if (m.IsUndefined()) continue;
        const auto r = m.Resolution;
        // Both sides must match exactly, either way round: a 2436 x 1125 screen finds the 1125 x
        // 2436 entry.
        if ((r.width == w && r.height == h) || (r.width == h && r.height == w)) return m;
    }
    return Models().front();
}

const ScreenUtility::Model& ScreenUtility::GetModel(Size size) {
    for (const Model& m : Models())
        if (m.Size == size) return m;
    return Models().front();
}

std::vector<ScreenUtility::Model> ScreenUtility::GetNotchedIosModels() {
    std::vector<Model> out;
    for (const Model& m : Models())
        if (m.IsNotchedIphone()) out.push_back(m);
    return out;
}

engine::Rect ScreenUtility::GetSafeArea(bool) { return engine::Screen::safeArea(); }

engine::Rect ScreenUtility::GetSafestArea(bool simulates) {
    const engine::Rect safe = GetSafeArea(simulates);
    const float cx = static_cast<float>(engine::Screen::width()) * 0.5f;
    const float cy = static_cast<float>(engine::Screen::height()) * 0.5f;
    // Each half size is the distance from the centre to the nearer safe edge. On a 1125 x 2436
    // screen with safe y from 102 to 2304, the centre 1218 leaves 1116 and 1086, so the result
    // spans 132 to 2304. The 0 covers a safe area that misses the centre, which would otherwise
    // give a negative size.
    const float halfW = std::max(0.0f, std::min(cx - safe.xMin(), safe.xMax() - cx));
    const float halfH = std::max(0.0f, std::min(cy - safe.yMin(), safe.yMax() - cy));
    return engine::Rect(cx - halfW, cy - halfH, 2 * halfW, 2 * halfH);
}

}  // namespace Vellum
