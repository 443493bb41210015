/*
 * Runs the ink side of a drag. Press picks the blob to hold and notes its height; MixAt then lays
 * a copy on the board, gathers the blobs around the ray, hands them to inkmixing::Mix and applies
 * the outcome to materials, objects and heights. The copy becomes held_, so the next step
 * continues from it, and trail_ keeps the copies for DestroyTrail.
 */
#include "game/painting/PaletteMixer.h"

#include <memory>

#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/painting/InkMixing.h"
#include "game/painting/Inks.h"
#include "game/painting/PhysicsLayers.h"
#include "game/painting/Player.h"

namespace {

// Gives `blob` a material of its own in `color`, so blobs that shared its old one keep theirs.
std::shared_ptr<engine::Material> OwnMaterial(engine::GameObject& blob, engine::Color color) {
    auto* renderer = blob.GetComponent<engine::MeshRenderer>();
    if (!renderer) return nullptr;
    // Copying keeps the old material's other settings; only the colour changes.
    auto own = renderer->sharedMaterial() ? std::make_shared<engine::Material>(*renderer->sharedMaterial())
                                          : std::make_shared<engine::Material>();
    own->color = color;
    renderer->SetSharedMaterial(own);
    return own;
}

}  // namespace

std::optional<engine::RaycastHit> PaletteMixer::Press(const engine::Ray& ray) {
    auto hit = engine::Physics::Raycast(ray, Player::Distance, physicslayers::Ink.mask(),
                                        engine::QueryTriggerInteraction::Collide);
    if (hit && hit->gameObject) held_ = hit->gameObject;
    // Runs after a miss too, so the height follows what the still held blob has left.
    if (held_) pressHeight_ = Inks::Height(*held_);
    return hit;
}

PaletteMixer::Step PaletteMixer::MixAt(const engine::Ray& ray) {
    Step result;
    if (!held_) return result;
    auto board = engine::Physics::Raycast(ray, Player::Distance, physicslayers::Palette.mask(),
                                          engine::QueryTriggerInteraction::Collide);
    if (!board) return result;

    engine::GameObject* held = held_.get();
    engine::GameObject* copy = engine::Instantiate(held, held->transform().parent());
    if (!copy) return result;
    // y comes from the press and not from the board, so copies stay level while the held blob's
    // ink changes.
    copy->transform().SetPosition({board->point.x, pressHeight_, board->point.z});
    copy->SetName("Ink");
    copy->SetTag(Player::CloneTag);
    trail_.emplace_back(copy);
    result.laid = true;

    std::vector<engine::GameObject*> touched;
    inkmixing::Step step;
    step.copyAt = copy->transform().position();
    step.heldHeight = Inks::Height(*held);
    const auto hits =
        engine::Physics::SphereCastAll(ray, inkmixing::TouchRadius, Player::Distance, physicslayers::Ink.mask(),
                                       engine::QueryTriggerInteraction::Collide);
    for (const engine::RaycastHit& hit : hits) {
        engine::GameObject* blob = hit.gameObject;
        // A blob already absorbed this frame waits for its destruction; its ink is gone.
        if (!blob || blob->isDestroyPending()) continue;
        // touched and step.touched grow together, so this index and those in the outcome fit both
        // lists.
        if (blob == copy) step.copy = touched.size();
        touched.push_back(blob);
        step.touched.push_back({blob->transform().position(), Inks::Height(*blob), Inks::ColorOf(*blob),
                                blob->CompareTag(Player::CloneTag)});
    }
    const inkmixing::Outcome outcome = inkmixing::Mix(step);

    if (outcome.brush) {
        result.blend = outcome.brush;
        const int pick = engine::Random::Range(0, static_cast<int>(touched.size()));
        engine::GameObject* picked = touched[static_cast<std::size_t>(pick)];
        // The new colour goes on a fresh material, made once and then given to the sharers, so
        // blobs outside the outcome keep their colour.
        const auto shared = outcome.recolour ? OwnMaterial(*picked, *outcome.brush) : nullptr;
        for (std::size_t i : outcome.absorbed) engine::Destroy(touched[i]);
        if (shared)
            for (std::size_t i : outcome.sharers)
                if (auto* renderer = touched[i]->GetComponent<engine::MeshRenderer>())
                    renderer->SetSharedMaterial(shared);
    }

    // The copy and the blob it came from get the same height, written after Mix has read the old
    // ones.
    Inks::SetHeight(*copy, outcome.heldHeight);
    Inks::SetHeight(*held, outcome.heldHeight);
    held_ = copy;
    return result;
}

void PaletteMixer::DestroyTrail() {
    // Copies absorbed during mixing are still listed here, so a reference may already be empty.
    for (auto& blob : trail_)
        if (blob) engine::Destroy(blob.get());
    trail_.clear();
}
