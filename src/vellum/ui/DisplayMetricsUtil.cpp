/*
 * Converts between dp and pixels with screen metrics that Fill reads on first use and keeps in
 * static fields, so callers need no setup call.
 */
#include "vellum/ui/DisplayMetricsUtil.h"

#include "engine/core/ProcessResets.h"
#include "engine/core/Screen.h"

namespace Vellum::UI {

void DisplayMetricsUtil::Fill() {
    if (filled) return;
    filled = true;
    // As a function-local static it is constructed once, however often the metrics are filled
    // again after a reset.
    static const engine::ProcessReset reset("DisplayMetricsUtil", [] { ResetForTesting(); });
    // The desktop has no activity to ask: the screen's own dpi and size serve.
    const float dpi = engine::Screen::dpi();
    density = dpi == 0.0f ? 1.0f : dpi / 160.0f;
    heightPixel = engine::Screen::height();
    widthPixels = engine::Screen::width();
}

float DisplayMetricsUtil::Density() {
    Fill();
    return density;
}

int DisplayMetricsUtil::HeightPixel() {
    Fill();
    return heightPixel;
}

int DisplayMetricsUtil::WidthPixels() {
    Fill();
    return widthPixels;
}

// At 320 dpi the density is 2, so 10 dp gives 20.5 and the int form returns 20.
int DisplayMetricsUtil::DpToPx(int dp) { return static_cast<int>(Density() * static_cast<float>(dp) + Diff); }
float DisplayMetricsUtil::DpToPx(float dp) { return Density() * dp + Diff; }
int DisplayMetricsUtil::PxToDp(int px) { return static_cast<int>((static_cast<float>(px) - Diff) / Density()); }
float DisplayMetricsUtil::PxToDp(float px) { return (px - Diff) / Density(); }

void DisplayMetricsUtil::ResetForTesting() {
    filled = false;
    density = 1.0f;
    heightPixel = widthPixels = 0;
}

}  // namespace Vellum::UI
