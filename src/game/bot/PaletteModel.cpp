#include "game/bot/PaletteModel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/painting/Inks.h"
#include "game/painting/Player.h"

PaletteModel PaletteModel::Read(const Player& player) {
    PaletteModel m;
    m.pressHeight = player.y;
    if (player.painter) m.brush = player.painter->brush.color;
    const engine::GameObject* parent = player.inkParent.get();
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
        if (player.holdingInk.get() == g) m.held = static_cast<int>(m.blobs.size());
        m.blobs.push_back(b);
    }
    return m;
}

bool PaletteModel::Touches(const engine::Ray& ray, const Blob& blob) const {
    const float reach = blob.radius + TouchRadius;
    const engine::Vector3 oc = blob.center - ray.origin;
    const float t = std::clamp(engine::Vector3::Dot(oc, ray.direction), 0.0f, RayLength);
    return (ray.origin + ray.direction * t - blob.center).sqrMagnitude() < reach * reach;
}

engine::Color PaletteModel::Mix(const engine::Ray& ray, engine::Vector3 boardPoint, bool* touchedStart) {
    if (touchedStart) *touchedStart = false;
    if (held < 0) return brush;
    Blob copy = blobs[static_cast<std::size_t>(held)];
    copy.center = {boardPoint.x, pressHeight, boardPoint.z};
    copy.clone = true;
    blobs.push_back(copy);
    const std::size_t copyIndex = blobs.size() - 1;

    std::vector<std::size_t> touched;
    for (std::size_t i = 0; i < blobs.size(); ++i)
        if (blobs[i].alive && Touches(ray, blobs[i])) touched.push_back(i);
    if (!touched.empty()) {
        float sum = 0.0f, r = 0.0f, g = 0.0f, b = 0.0f;
        for (std::size_t i : touched) {
            const Blob& x = blobs[i];
            sum += x.height;
            r += x.height * x.color.r;
            g += x.height * x.color.g;
            b += x.height * x.color.b;
            if (!x.clone && touchedStart) *touchedStart = true;
        }
        const engine::Color mix = sum > 0.0f ? engine::Color{r / sum, g / sum, b / sum, 1.0f} : blobs[touched.front()].color;
        brush = mix;
        const engine::Color first = blobs[touched.front()].color;
        bool same = true;
        for (std::size_t i : touched)
            if (Inks::ColorDistance2(blobs[i].color, first) >= 1e-10f) same = false;
        const engine::Vector3 at = blobs[copyIndex].center;
        for (std::size_t i : touched) {
            Blob& x = blobs[i];
            const float d2 = (x.center - at).sqrMagnitude();
            if (d2 < AbsorbDistance2 && i != copyIndex)
                x.alive = false;
            else if (!same && d2 < ShareDistance2 && x.clone)
                x.color = mix;
        }
    }
    Blob& previous = blobs[static_cast<std::size_t>(held)];
    const float h = std::max(0.5f * previous.height, MinHeight);
    previous.height = h;
    blobs[copyIndex].height = h;
    held = static_cast<int>(copyIndex);
    return brush;
}
