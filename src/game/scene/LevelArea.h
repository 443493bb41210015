#pragma once
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

/// The part of the screen a level lays out in: all of it less the banner's strip along the bottom
/// (or top) edge, so the banner never covers the palette, the canvas or a control. The design
/// frame (1080 x 1920) fits whole inside it, centred, for the world and the UI alike. Read once
/// per scene load: the scene and its camera are fitted when the scene is built.
struct LevelArea {
    /// Pixels kept free at the bottom and the top edge of the screen.
    int bottom = 0;
    int top = 0;

    /// This run's area: the ad manager's banner strip when it keeps one, else the whole screen.
    static LevelArea Current();

    /// The area's height in pixels (the screen's, less both strips; at least 1).
    float Height() const;
    /// Whether the area is narrower than the design frame (the frame's width then decides the fit).
    bool NarrowerThanDesign() const;
    /// Screen pixels per reference pixel when the design frame fits the area whole.
    float CanvasScale() const;
    /// Scales `canvas` so the design frame fits the area (it scales one axis of the whole screen).
    void FitCanvas(engine::Canvas& canvas) const;
    /// Stretches `frame` over its canvas less the strips: what lies in it is centred in the area.
    void FitFrame(engine::RectTransform& frame) const;
    /// Stretches `rect` beyond its parent frame by the strips, back over the whole screen.
    void CoverStrips(engine::RectTransform& rect) const;
    /// Widens the camera looking down at the playfield so the design frame shows whole in the
    /// area, and moves it so the frame's middle lies at the area's middle (exact on the plane y = 0).
    void FitCamera(engine::Camera& camera) const;
};
