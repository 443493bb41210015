// One mixing step: the held blob leaves a copy where the finger is and the blobs it touches blend.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/picture/ColorChecker.h"
#include "game/painting/Inks.h"
#include "game/painting/Player.h"

namespace {

constexpr float kTouchRadius = 0.25f;     // world units swept along the ray
constexpr float kAbsorbDistance2 = 0.005f;
constexpr float kShareDistance2 = 1.0f;
constexpr float kMinHeight = 0.03f;
constexpr float kSameColor2 = 1e-10f;

}  // namespace

void Player::PaintInk(engine::Vector2 screenPoint) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !holdingInk) return;
    const engine::Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    auto board = engine::Physics::Raycast(ray, Distance, PaletteLayer, engine::QueryTriggerInteraction::Collide);
    if (!board) return;

    engine::GameObject* held = holdingInk.get();
    engine::GameObject* copy = engine::Instantiate(held, held->transform().parent());
    if (!copy) return;
    copy->transform().SetPosition({board->point.x, y, board->point.z});
    copy->SetName("Ink");
    copy->SetTag(CloneTag);
    inks.emplace_back(copy);

    std::vector<engine::GameObject*> touched;
    for (const engine::RaycastHit& hit :
         engine::Physics::SphereCastAll(ray, kTouchRadius, Distance, InkLayer, engine::QueryTriggerInteraction::Collide))
        // A blob already absorbed this frame waits for its destruction; its ink is gone.
        if (hit.gameObject && !hit.gameObject->isDestroyPending()) touched.push_back(hit.gameObject);

    if (!touched.empty()) {
        float sum = 0.0f, r = 0.0f, g = 0.0f, b = 0.0f;
        for (engine::GameObject* blob : touched) {
            const float w = Inks::Height(*blob);
            const engine::Color c = Inks::ColorOf(*blob);
            sum += w;
            r += w * c.r;
            g += w * c.g;
            b += w * c.b;
        }
        const engine::Color mix = sum > 0.0f ? engine::Color{r / sum, g / sum, b / sum, 1.0f} : Inks::ColorOf(*touched.front());
        SetBrushColor(mix);

        engine::GameObject* picked = touched[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(touched.size())))];
        const engine::Color first = Inks::ColorOf(*touched.front());
        bool same = true;
        for (engine::GameObject* blob : touched)
            if (Inks::ColorDistance2(Inks::ColorOf(*blob), first) >= kSameColor2) same = false;

        std::shared_ptr<engine::Material> pickedMaterial;
        if (!same) {
            if (auto* renderer = picked->GetComponent<engine::MeshRenderer>()) {
                // A material of its own, so blobs that shared the old one keep their colour.
                auto own = renderer->sharedMaterial() ? std::make_shared<engine::Material>(*renderer->sharedMaterial())
                                                      : std::make_shared<engine::Material>();
                own->color = mix;
                renderer->SetSharedMaterial(own);
                pickedMaterial = own;
            }
        }
        const engine::Vector3 at = copy->transform().position();
        for (engine::GameObject* blob : touched) {
            const float d2 = (blob->transform().position() - at).sqrMagnitude();
            if (d2 < kAbsorbDistance2 && blob != copy) {
                engine::Destroy(blob);
            } else if (!same && pickedMaterial && d2 < kShareDistance2 && blob->CompareTag(CloneTag)) {
                if (auto* renderer = blob->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(pickedMaterial);
            }
        }
    }

    const float h = std::max(0.5f * Inks::Height(*held), kMinHeight);
    Inks::SetHeight(*copy, h);
    Inks::SetHeight(*held, h);
    holdingInk = copy;

    if (!shownEvaluate && painter && colorChecker &&
        colorChecker->GetMinDifferent(painter->brush.color) < ColorChecker::MatchThreshold) {
        if (links.VibrateHeavy) links.VibrateHeavy();
        if (links.PopMatch) links.PopMatch(screenPoint);
        shownEvaluate = true;
        if (links.DoFirstMatch) links.DoFirstMatch();
    }
}
