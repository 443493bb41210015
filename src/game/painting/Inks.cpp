/*
 * Keeps the ink blobs' placement, amount and look. The amount of ink has no field of its own:
 * Height reads it from the local y scale, and SetHeight writes it back and resizes the drawn disc
 * through DiscDiameterFor in the same call. Colour lives in the renderer's material, which ColorOf
 * reads, so blobs that share a material change colour together.
 */
#include "game/painting/Inks.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "game/painting/Palette.h"

namespace {

constexpr float kFullHeight = 0.2f;  // a starting blob

void MoveTo(const engine::Ref<engine::GameObject>& blob, const engine::Ref<engine::GameObject>& anchor) {
    if (blob && anchor) blob->transform().SetLocalPosition(anchor->transform().localPosition());
}

}  // namespace

void Inks::SetInitialColor() {
    if (red) red->color = StartRed;
    if (blue) blue->color = StartBlue;
    if (yellow) yellow->color = StartYellow;
    if (green) green->color = StartGreen;
    if (white) white->color = StartWhite;
}

void Inks::InitMixTutorial() {
    // Red and white stay as they are, and nothing here turns the others back on.
    for (auto* blob : {blueObj.get(), yellowObj.get(), greenObj.get()})
        if (blob) blob->SetActive(false);
}

void Inks::SetInkPosition(const Palette& palette) {
    MoveTo(redObj, palette.RedPoint);
    MoveTo(blueObj, palette.BluePoint);
    MoveTo(greenObj, palette.GreenPoint);
    MoveTo(yellowObj, palette.YellowPoint);
    MoveTo(whiteObj, palette.WhitePoint);
}

void Inks::RemapReferences(const engine::CloneMap& map) {
    redObj = map.Remap(redObj);
    blueObj = map.Remap(blueObj);
    yellowObj = map.Remap(yellowObj);
    greenObj = map.Remap(greenObj);
    whiteObj = map.Remap(whiteObj);
}

float Inks::Height(const engine::GameObject& blob) { return blob.transform().localScale().y; }

engine::Color Inks::ColorOf(const engine::GameObject& blob) {
    const auto* renderer = blob.GetComponent<engine::MeshRenderer>();
    return renderer && renderer->sharedMaterial() ? renderer->sharedMaterial()->color : engine::Color::white();
}

float Inks::DiscDiameterFor(float height) {
    // Area grows with the ink, but a nearly empty blob stays big enough to see and to hit.
    const float fraction = std::clamp(height / kFullHeight, 0.0f, 1.5f);
    // A height of 0 gives 0.55, 0.05 gives 0.55 + 0.45 * 0.5 = 0.775 and 0.2 gives 1; from 0.3 up
    // the clamp holds it near 1.1.
    return 0.55f + 0.45f * std::sqrt(fraction);
}

void Inks::SetHeight(engine::GameObject& blob, float height) {
    engine::Vector3 s = blob.transform().localScale();
    // Only y holds ink, so x and z keep their scale.
    blob.transform().SetLocalScale({s.x, height, s.z});
    if (auto* renderer = blob.GetComponent<engine::MeshRenderer>()) {
        const float d = DiscDiameterFor(height);
        renderer->size = {d, d};
    }
}
