/*
 * Takes a snapshot of the live palette as plain values and plays mixing steps on it, leaving the
 * scene's blobs as they are. Read gathers the blobs and finds the held one; Mix adds a copy of
 * that blob, collects what the ray's swept sphere touches, passes it to inkmixing::Mix and writes
 * the outcome back. Mix changes the model in place, so successive calls forecast successive steps
 * of one drag.
 */
#include "game/bot/PaletteModel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/painting/InkMixing.h"
#include "game/painting/Inks.h"
#include "game/painting/Player.h"

PaletteModel PaletteModel::Read(const Player& player) {
    PaletteModel m;
    m.pressHeight = player.pressHeight();
    if (const paint::Painter* painter = player.painter()) m.brush = painter->brush.color;
    const engine::GameObject* parent = player.inkParent();
    if (!parent) return m;
    const engine::Transform& t = parent->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const engine::GameObject* g = t.GetChild(i)->gameObject();
        if (!g->activeInHierarchy() || g->isDestroyPending()) continue;
        const auto* sphere = g->GetComponent<engine::SphereCollider>();
        if (!sphere) continue;
        Blob b;
        b.center = sphere->worldCenter();
        b.radius = sphere->worldRadius();
        b.height = Inks::Height(*g);
        b.color = Inks::ColorOf(*g);
        b.clone = g->CompareTag(Player::CloneTag);
        // This is the index the blob is about to get, so it must be read before the push. A held
        // blob filtered out above leaves held at -1, and Mix then returns the brush unchanged.
        if (player.holdingInk() == g) m.held = static_cast<int>(m.blobs.size());
        m.blobs.push_back(b);
    }
    return m;
}

bool PaletteModel::Touches(const engine::Ray& ray, const Blob& blob) const {
    const float reach = blob.radius + inkmixing::TouchRadius;
    const engine::Vector3 oc = blob.center - ray.origin;
    // Distance along the ray to the point nearest the blob's centre, clamped to the sweep; a
    // centre behind the origin gives 0.
    const float t = std::clamp(engine::Vector3::Dot(oc, ray.direction), 0.0f, Player::Distance);
    return (ray.origin + ray.direction * t - blob.center).sqrMagnitude() < reach * reach;
}

engine::Color PaletteModel::Mix(const engine::Ray& ray, engine::Vector3 boardPoint, bool* touchedStart) {
    if (touchedStart) *touchedStart = false;
    if (held < 0) return brush;
    // Copied by value, since the push_back below may move the vector's storage.
    Blob copy = blobs[static_cast<std::size_t>(held)];
    copy.center = {boardPoint.x, pressHeight, boardPoint.z};
    copy.clone = true;
    blobs.push_back(copy);
    const std::size_t copyIndex = blobs.size() - 1;

    std::vector<std::size_t> touched;
    for (std::size_t i = 0; i < blobs.size(); ++i)
        if (blobs[i].alive && Touches(ray, blobs[i])) touched.push_back(i);
    inkmixing::Step step;
    step.copyAt = blobs[copyIndex].center;
    step.heldHeight = blobs[static_cast<std::size_t>(held)].height;
    for (std::size_t k = 0; k < touched.size(); ++k) {
        const Blob& x = blobs[touched[k]];
        step.touched.push_back({x.center, x.height, x.color, x.clone});
        // step.copy counts within the touched list, not within blobs; the outcome's indices do
        // too, hence blobs[touched[k]] below.
        if (touched[k] == copyIndex) step.copy = k;
        if (!x.clone && touchedStart) *touchedStart = true;
    }
    const inkmixing::Outcome outcome = inkmixing::Mix(step);
    if (outcome.brush) {
        brush = *outcome.brush;
        // Absorbed blobs are flagged rather than erased, so held and the touched indices stay
        // valid.
        for (std::size_t k : outcome.absorbed) blobs[touched[k]].alive = false;
        for (std::size_t k : outcome.sharers) blobs[touched[k]].color = brush;
    }
    blobs[static_cast<std::size_t>(held)].height = outcome.heldHeight;
    blobs[copyIndex].height = outcome.heldHeight;
    // The new copy becomes the held blob, so the next step copies from there.
    held = static_cast<int>(copyIndex);
    return brush;
}
