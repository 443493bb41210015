/*
 * Limits how often the canvas is checked, and scores a check by handing the checker a fresh copy
 * of the canvas texture.
 */
#include "game/painting/ProgressCheck.h"

#include "engine/render/MeshRenderer.h"
#include "game/picture/ColorChecker.h"
#include "paint/PaintCanvas.h"

bool ProgressCheck::Ask(float now) {
    // A check granted at 2.0 s moves next_ to 2.5; one asked for at 2.3 is refused, and Due
    // reports it from 2.5 on.
    if (now < next_) {
        pending_ = true;
        return false;
    }
    pending_ = false;
    next_ = now + Interval;
    return true;
}

std::optional<float> ProgressCheck::Score(const paint::PaintCanvas* canvas, ColorChecker* checker) {
    // The lookup happens once, on the first non-null canvas, and its result is kept even if no
    // renderer was found.
    if (!materialTaken_ && canvas) {
        if (const auto* renderer = canvas->GetComponent<engine::MeshRenderer>()) material_ = renderer->sharedMaterial();
        materialTaken_ = true;
    }
    if (!material_ || !material_->mainTexture || !checker) return std::nullopt;
    // The previous snapshot is released here: each one is only needed until the next.
    snapshot_ = ToTexture2D(*material_->mainTexture);
    checker->CalcMatchRate(snapshot_);
    return checker->PaintedRate();
}

std::shared_ptr<engine::Texture2D> ProgressCheck::ToTexture2D(const engine::Texture& texture) {
    auto copy = std::make_shared<engine::Texture2D>(texture.pixels(), texture.name());
    copy->Apply();
    return copy;
}
