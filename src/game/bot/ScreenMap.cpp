/*
 * Converts between the world, the screen and the target picture through the main camera, and looks
 * up buttons by name. PicturePixel works out a world point on the canvas quad and hands it to
 * ToScreen, which UnitsPerPixel also uses for its measurement. RayAt goes the other way, from a
 * screen point to a ray that BoardPoint can cast at the palette. Nothing is cached, so each call
 * reflects the scene as it is then.
 */
#include "game/bot/ScreenMap.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/painting/PhysicsLayers.h"
#include "game/painting/Player.h"

namespace screenmap {

namespace {
constexpr float kCanvasUnits = 5.12f;  // the canvas quad at scale 1
constexpr float kPicturePixels = 512.0f;

// Searches depth first and returns the first match, so a child's whole subtree comes before its
// next sibling. An inactive child is skipped with all below it, and the root itself is not
// compared.
const engine::Transform* FindByName(const engine::Transform& t, std::string_view name) {
    for (int i = 0; i < t.childCount(); ++i) {
        const engine::Transform* c = t.GetChild(i);
        if (!c->gameObject()->activeInHierarchy()) continue;
        if (c->gameObject()->name() == name) return c;
        if (const engine::Transform* deeper = FindByName(*c, name)) return deeper;
    }
    return nullptr;
}
}  // namespace

engine::Vector2 ToScreen(engine::Vector3 world) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return {};
    const engine::Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

float UnitsPerPixel() {
    const engine::Vector2 a = ToScreen({0.0f, 0.0f, -5.0f});
    const engine::Vector2 b = ToScreen({1.0f, 0.0f, -5.0f});
    // Measures how many pixels one world unit along x spans: 100 pixels give 0.01. Without a
    // camera both points coincide, and the fallback avoids a division by zero.
    const float px = engine::Vector2::Distance(a, b);
    return px > 0.0f ? 1.0f / px : 0.01f;
}

engine::Ray RayAt(engine::Vector2 screen) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return engine::Ray{};
    return camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
}

std::optional<engine::Vector3> BoardPoint(const engine::Ray& ray) {
    auto hit = engine::Physics::Raycast(ray, Player::Distance, physicslayers::Palette.mask(),
                                        engine::QueryTriggerInteraction::Collide);
    if (!hit) return std::nullopt;
    return hit->point;
}

engine::Vector2 PicturePixel(const Player& player, float x, float y) {
    // The outline and the target picture lie unturned over the canvas quad; its half turn only
    // changes which canvas pixel lies under a picture pixel.
    engine::Vector3 center{0.0f, 0.0f, 2.0f};
    float scale = 1.3f;
    if (const paint::PaintCanvas* canvas = player.inkCanvas()) {
        center = canvas->transform().position();
        scale = canvas->transform().localScale().x;
    }
    // At scale 1.3 this is 5.12 * 1.3 / 512 = 0.013 world units per picture pixel.
    const float unitsPerPixel = kCanvasUnits * scale / kPicturePixels;
    const engine::Vector3 at =
        center + engine::Vector3{(x + 0.5f - 256.0f) * unitsPerPixel, 0.0f, (y + 0.5f - 256.0f) * unitsPerPixel};
    return ToScreen(at);
}

std::optional<engine::Vector2> ButtonCenter(const engine::CanvasGroup& group, std::string_view name) {
    const engine::Transform* t = FindByName(group.transform(), name);
    if (!t) return std::nullopt;
    const auto* rect = t->gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    const engine::Rect r = rect->ScreenRect();
    return engine::Vector2{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

bool Shown(const engine::CanvasGroup* group) {
    // The alpha limit sits just under 1, so a fade that stops a hair short still counts as shown.
    return group && group->gameObject()->activeInHierarchy() && group->alpha() >= 0.99f && group->interactable();
}

}  // namespace screenmap
