/*
 * Fits the UI and the camera to the screen height left between two reserved strips.
 * NarrowerThanDesign picks the axis that limits the fit, and CanvasScale turns that into pixels
 * per reference unit. FitFrame and CoverStrips divide by this scale, so their offsets are right
 * only on a canvas set up by FitCanvas with the same strips.
 */
#include "game/scene/LevelArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/level/Game.h"
#include "vellum/ads/ui/BannerStrip.h"
#include "vellum/common/CameraExtensions.h"
#include "vellum/ui/UIExtensions.h"

namespace {
float ScreenWidth() { return static_cast<float>(engine::Screen::width()); }
float ScreenHeight() { return static_cast<float>(engine::Screen::height()); }
}  // namespace

LevelArea LevelArea::Current() {
    const Vellum::Ads::BannerStrip::Room room = Vellum::Ads::BannerStrip::ReservedRoom();
    return {room.bottom, room.top};
}

// The floor of 1 keeps the divisions by this height valid even if the strips fill the screen.
float LevelArea::Height() const { return std::max(1.0f, ScreenHeight() - static_cast<float>(bottom + top)); }

bool LevelArea::NarrowerThanDesign() const { return ScreenWidth() * Game::DesignHeight < Height() * Game::DesignWidth; }

// A 1080 x 1920 screen with a bottom strip of 150 leaves 1770 pixels, so height decides and the
// scale is 1770 / 1920, about 0.92.
float LevelArea::CanvasScale() const {
    return NarrowerThanDesign() ? ScreenWidth() / Game::DesignWidth : Height() / Game::DesignHeight;
}

void LevelArea::FitCanvas(engine::Canvas& canvas) const {
    if (NarrowerThanDesign()) {
        canvas.SetReferenceResolution({Game::DesignWidth, Game::DesignHeight});
        // Matches width alone: the strips take only height, so the whole screen's width already
        // gives the scale.
        canvas.SetMatchWidthOrHeight(0.0f);
        return;
    }
    // Matching the height of a reference as much taller than the design as the screen is than
    // the area gives the area's scale.
    canvas.SetReferenceResolution({Game::DesignWidth, Game::DesignHeight * ScreenHeight() / Height()});
    // With that strip of 150 the reference height is 1920 x 1920 / 1770, about 2083, and 1920 /
    // 2083 is again about 0.92.
    canvas.SetMatchWidthOrHeight(1.0f);
}

void LevelArea::FitFrame(engine::RectTransform& frame) const {
    const float scale = CanvasScale();
    frame.StretchToParent();
    // Offsets are in reference units: 150 pixels at scale 0.92 become about 163.
    Vellum::UI::UIExtensions::SetOffsetMin(frame, {0.0f, static_cast<float>(bottom) / scale});
    Vellum::UI::UIExtensions::SetOffsetMax(frame, {0.0f, -static_cast<float>(top) / scale});
}

void LevelArea::CoverStrips(engine::RectTransform& rect) const {
    const float scale = CanvasScale();
    rect.StretchToParent();
    // The signs are the reverse of FitFrame's, which cancels its inset when the parent is a frame
    // it fitted.
    Vellum::UI::UIExtensions::SetOffsetMin(rect, {0.0f, -static_cast<float>(bottom) / scale});
    Vellum::UI::UIExtensions::SetOffsetMax(rect, {0.0f, static_cast<float>(top) / scale});
}

void LevelArea::FitCamera(engine::Camera& camera) const {
    const float area = Height();
    Vellum::CameraExtensions::ZoomOutToAdjustWidth(camera, Game::DesignWidth, Game::DesignHeight, ScreenWidth(), area);
    if (bottom == 0 && top == 0) return;
    // The view fitted to the area, spread over the whole screen: the same world per pixel.
    const float areaHalf = std::tan(camera.fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
    // The tangent of the half angle grows in proportion to the pixels shown, the angle itself does
    // not, so the widening is done on the tangent.
    const float screenHalf = areaHalf * ScreenHeight() / area;
    camera.fieldOfView = 2.0f * std::atan(screenHalf) * engine::Mathf::Rad2Deg;
    const float height = camera.transform().position().y;
    const float worldPerPixel = 2.0f * height * areaHalf / area;
    engine::Vector3 at = camera.transform().position();
    // The area's middle lies (bottom - top) / 2 pixels above the screen's, 75 for a bottom strip
    // of 150. Moving the camera towards lower z shifts the playfield up by that much.
    at.z -= static_cast<float>(bottom - top) * 0.5f * worldPerPixel;
    camera.transform().SetPosition(at);
}
