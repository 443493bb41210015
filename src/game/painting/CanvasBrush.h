#pragma once
#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/UIImage.h"
#include "game/painting/PaperGrain.h"
#include "paint/PaintCanvas.h"
#include "paint/Painter.h"

/// The canvas half of a press: the brush colour, the charge-up ring that follows the finger over
/// the canvas, and the stamps that flow only once the ring is full. Between presses the same ring,
/// faint and whole, marks where a hovering mouse would paint.
class CanvasBrush {
public:
    /// Ring charge gained per second of holding (1 is full).
    static constexpr float RingFillPerSecond = 7.5f;
    /// Ring charge from which paint flows.
    static constexpr float FullCharge = 0.99f;

    void SetParts(engine::Ref<paint::Painter> painter, engine::Ref<paint::PaintCanvas> canvas,
                  engine::Ref<engine::UIImage> ring);
    /// The paper grain that stamps wipe away (none: no grain).
    void SetGrain(engine::Ref<PaperGrain> grain) { grain_ = std::move(grain); }
    /// The canvas a scene left out, looked up later.
    void SetCanvas(engine::Ref<paint::PaintCanvas> canvas) { canvas_ = std::move(canvas); }
    const paint::Painter* painter() const { return painter_.get(); }
    paint::Painter* painter() { return painter_.get(); }
    const paint::PaintCanvas* canvas() const { return canvas_.get(); }

    /// Paints with `color` from now on; the ring shows it at half strength.
    void SetColor(engine::Color color);
    /// Shows or hides the ring; a hidden ring holds no charge, so a later press charges from empty.
    void SetRingShown(bool shown);
    bool RingShown() const;
    /// One held frame at a screen point (pixels): the ring appears, empty, once the point lies over
    /// the canvas, then follows the point and charges for `seconds`.
    void Charge(const engine::Camera* camera, engine::Vector3 screenPoint, float seconds);
    /// A stamp on the canvas under a screen point (pixels), once the ring is full.
    void StampAt(const engine::Camera* camera, engine::Vector3 screenPoint);
    /// Stamps laid since the scene began.
    int stamps() const { return stamps_; }

    /// Alpha of the hover ring.
    static constexpr float HoverAlpha = 0.35f;
    /// Between presses: the faint ring sits under a mouse pointer (pixels) that hovers over the
    /// canvas and goes when it leaves it; a null camera (no mouse, a press) takes it away.
    void Hover(const engine::Camera* camera, engine::Vector2 screenPoint);
    /// The ring shows where a hovering mouse would paint (not a charge).
    bool hovering() const { return hovering_; }

private:
    void EndHover();

    engine::Ref<paint::Painter> painter_;     // holds the brush: colour, and scale relative to the canvas
    engine::Ref<paint::PaintCanvas> canvas_;  // what the stamps land on
    engine::Ref<engine::UIImage> ring_;       // the charge-up ring; its fill amount (0 … 1) is the charge
    engine::Ref<PaperGrain> grain_;           // shows where no paint has landed yet
    bool hovering_ = false;                   // the ring marks a hovering mouse, holding no charge
    int stamps_ = 0;                          // stamps that landed on the canvas
};
