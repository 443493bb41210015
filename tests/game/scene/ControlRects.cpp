/*
 * Works out where controls and world sprites lie on the screen, so that scene tests can check
 * their placement. ShownControls walks the tree below a named group and collects visible matches,
 * WorldSpriteRect projects a sprite through the main camera, and the remaining functions compare
 * or print the resulting pixel rectangles.
 */
#include "ControlRects.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace pigtest {

namespace {

// The alpha the player sees: every canvas group from the object up multiplies in.
float SeenAlpha(const engine::GameObject& g) {
    // Starts at 1, so an object under no group counts as opaque. Groups multiply: 0.8 inside 0.6
    // gives 0.48, which Collect's limit of 0.5 treats as hidden.
    float alpha = 1.0f;
    for (const engine::GameObject* o = &g; o; o = o->parentObject())
        if (const auto* group = o->GetComponent<engine::CanvasGroup>()) alpha *= group->alpha();
    return alpha;
}

// Goes depth first, parents before children; the starting transform itself is not tested.
void Collect(const engine::Transform& t, std::string_view name, std::vector<ShownControl>& out) {
    for (int i = 0; i < t.childCount(); ++i) {
        const engine::Transform* child = t.GetChild(i);
        const engine::GameObject& g = *child->gameObject();
        // Skips the whole branch, since nothing below an inactive object is active in the
        // hierarchy.
        if (!g.activeInHierarchy()) continue;
        if (g.name() == name && SeenAlpha(g) >= 0.5f)
            if (const auto* rect = g.GetComponent<engine::RectTransform>())
                out.push_back({g.name(), rect->ScreenRect()});
        // Runs for matches too, so a control nested in another of the same name is also found.
        Collect(*child, name, out);
    }
}

}  // namespace

std::vector<ShownControl> ShownControls(std::string_view group, std::string_view name) {
    std::vector<ShownControl> out;
    // With no such group the result is empty, so callers must check the size before relying on a
    // loop over it.
    if (const engine::GameObject* root = engine::Find(group)) Collect(root->transform(), name, out);
    return out;
}

std::optional<engine::Rect> WorldSpriteRect(std::string_view name) {
    const engine::GameObject* g = engine::Find(name);
    const engine::Camera* camera = engine::Camera::main();
    if (!g || !camera) return std::nullopt;
    const auto* renderer = g->GetComponent<engine::SpriteRenderer>();
    if (!renderer || !renderer->sprite) return std::nullopt;
    const engine::Vector2 size = renderer->sprite->worldSize();
    const engine::Vector3 scale = g->transform().lossyScale();
    const engine::Vector3 c = g->transform().position();
    // The sprite lies flat in the world, its height running along z. The absolute value keeps a
    // mirrored sprite's half size positive: width 2 at scale -3 gives 3.
    const float hw = std::abs(size.x * scale.x) / 2, hh = std::abs(size.y * scale.z) / 2;
    const engine::Vector3 a = camera->WorldToScreenPoint({c.x - hw, c.y, c.z - hh});
    const engine::Vector3 b = camera->WorldToScreenPoint({c.x + hw, c.y, c.z + hh});
    // The camera may swap the order of the projected corners, so sorting them keeps width and
    // height from going negative.
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return engine::Rect{x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

bool InsideScreen(const engine::Rect& r, int screenWidth, int screenHeight) {
    // On a screen 1080 wide, edges from -0.5 to 1080.5 pass, which absorbs float rounding.
    constexpr float slack = 0.5f;
    return r.xMin() >= -slack && r.yMin() >= -slack && r.xMax() <= static_cast<float>(screenWidth) + slack &&
           r.yMax() <= static_cast<float>(screenHeight) + slack;
}

bool CoversScreen(const engine::Rect& r, int screenWidth, int screenHeight) {
    // Here the slack works inward: on a width of 1080, a left edge up to 0.5 and a right edge from
    // 1079.5 still cover.
    constexpr float slack = 0.5f;
    return r.xMin() <= slack && r.yMin() <= slack && r.xMax() >= static_cast<float>(screenWidth) - slack &&
           r.yMax() >= static_cast<float>(screenHeight) - slack;
}

std::string Describe(const engine::Rect& r) {
    // lround takes halves away from zero, so 10.5 prints as 11.
    auto px = [](float v) { return std::to_string(std::lround(v)); };
    return "x " + px(r.xMin()) + ".." + px(r.xMax()) + ", y " + px(r.yMin()) + ".." + px(r.yMax());
}

}  // namespace pigtest
