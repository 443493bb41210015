// One mixing step: the held blob leaves a copy where the finger is and the blobs it touches blend.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/picture/ColorChecker.h"
#include "game/painting/InkMixing.h"
#include "game/painting/Inks.h"
#include "game/painting/PhysicsLayers.h"
#include "game/painting/Player.h"

// Clones the held blob onto the board under the screen point, lets inkmixing::Mix decide how the
// touched blobs blend, applies that outcome, and ends by holding the clone. Without a camera, a
// held blob or a board hit, nothing is laid.
void Player::PaintInk(engine::Vector2 screenPoint) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !holdingInk) return;
    const engine::Ray ray = camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    auto board = engine::Physics::Raycast(ray, Distance, physicslayers::Palette.mask(), engine::QueryTriggerInteraction::Collide);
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
         engine::Physics::SphereCastAll(ray, inkmixing::TouchRadius, Distance, physicslayers::Ink.mask(), engine::QueryTriggerInteraction::Collide))
        // A blob already absorbed this frame waits for its destruction; its ink is gone.
        if (hit.gameObject && !hit.gameObject->isDestroyPending()) touched.push_back(hit.gameObject);

    inkmixing::Step step;
    step.copyAt = copy->transform().position();
    step.heldHeight = Inks::Height(*held);
    // Entries go into step.touched in the order of touched, because the outcome's absorbed and
    // sharers lists are used as indices into touched. The new copy is recognised by its pointer;
    // if the cast misses it, step.copy keeps its default.
    for (std::size_t i = 0; i < touched.size(); ++i) {
        engine::GameObject* blob = touched[i];
        step.touched.push_back({blob->transform().position(), Inks::Height(*blob), Inks::ColorOf(*blob), blob->CompareTag(CloneTag)});
        if (blob == copy) step.copy = i;
    }
    const inkmixing::Outcome outcome = inkmixing::Mix(step);

    if (outcome.brush) {
        const engine::Color mix = *outcome.brush;
        SetBrushColor(mix);
        // One touched blob, chosen at random, carries the mixed colour; this needs touched to hold
        // at least one entry.
        engine::GameObject* picked = touched[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(touched.size())))];
        std::shared_ptr<engine::Material> pickedMaterial;
        if (outcome.recolour) {
            if (auto* renderer = picked->GetComponent<engine::MeshRenderer>()) {
                // A material of its own, so blobs that shared the old one keep their colour.
                auto own = renderer->sharedMaterial() ? std::make_shared<engine::Material>(*renderer->sharedMaterial())
                                                      : std::make_shared<engine::Material>();
                own->color = mix;
                renderer->SetSharedMaterial(own);
                pickedMaterial = own;
            }
        }
        for (std::size_t i : outcome.absorbed) engine::Destroy(touched[i]);
        // Stays null unless a recolour was asked for and the picked blob has a renderer. The
        // sharers then get the same material object, not copies of it.
        if (pickedMaterial)
            for (std::size_t i : outcome.sharers)
                if (auto* renderer = touched[i]->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(pickedMaterial);
    }

    Inks::SetHeight(*copy, outcome.heldHeight);
    Inks::SetHeight(*held, outcome.heldHeight);
    // The next step clones this copy, while the blob held until now stays where it lies. Holding
    // A, a step lays B and holds it; the next lays C from B.
    holdingInk = copy;

    // Runs after any brush change above, so it tests the new mix. The flag is set even when the
    // links are empty, which keeps later steps from celebrating again while it stays set.
    if (!shownEvaluate && painter && colorChecker &&
        colorChecker->GetMinDifferent(painter->brush.color) < ColorChecker::MatchThreshold) {
        if (links.VibrateHeavy) links.VibrateHeavy();
        if (links.PopMatch) links.PopMatch(screenPoint);
        shownEvaluate = true;
        if (links.DoFirstMatch) links.DoFirstMatch();
    }
}
