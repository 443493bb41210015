/*
 * Flattens a canvas's object tree into a list of graphics ready to draw. CollectElements builds
 * the starting state from the canvas and whatever lies above it, then Walk descends depth first,
 * with Enter folding in each object's groups, layout and mask before its graphics are recorded.
 * State is passed down by copy, so a mask or group affects its own subtree and not its siblings.
 */
#include "engine/ui/UIElements.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct WalkState {
    RectFrame frame;
    GroupState group;
    bool clipped = false;
    Rect clip;
};

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rects that don't overlap give a zero size instead of a negative one, so the clip stays in
    // force but empty.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Folds one object's own groups, layout and mask into the state inherited from its parent.
WalkState Enter(const GameObject& g, WalkState s, bool isCanvasRoot) {
    for (auto* group : g.GetComponents<CanvasGroup>()) s.group = group->Apply(s.group);
    // The root already starts with the canvas's root frame, so its own RectTransform is not
    // applied on top.
    if (!isCanvasRoot)
        if (auto* rt = g.GetComponent<RectTransform>()) s.frame = rt->FrameIn(s.frame);
    // Comes after the layout step because the clip is this object's own rect; its own graphics are
    // clipped by it too.
    if (g.GetComponent<RectMask>()) {
        Rect r = s.frame.ScreenRect();
        s.clip = s.clipped ? Intersect(s.clip, r) : r;
        s.clipped = true;
    }
    return s;
}

void Walk(const GameObject& g, const WalkState& s, std::vector<UIElement>& out) {
    for (auto& c : g.components()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (!graphic || !graphic->enabled() || graphic->isDestroyPending()) continue;
        out.push_back({graphic, s.frame.ScreenRect(), s.frame.scale.y, s.group.alpha, s.group.interactable,
                       s.group.blocksRaycasts, s.clipped, s.clip});
    }
    for (auto& child : g.children()) {
        if (!child->activeInHierarchy() || child->isDestroyPending()) continue;
        // Skips the whole subtree of a canvas that overrides sorting; other nested canvases are
        // walked like ordinary objects.
        if (auto* nested = child->GetComponent<Canvas>(); nested && nested->enabled() && nested->overrideSorting())
            continue;
        Walk(*child, Enter(*child, s, false), out);
    }
}

}  // namespace

void CollectElements(const Canvas& canvas, std::vector<UIElement>& out) {
    const GameObject* root = canvas.gameObject();
    if (!root || !root->activeInHierarchy() || !canvas.enabled()) return;
    WalkState s;
    s.frame = canvas.rootFrame();
    // A canvas drawn on its own inside another still feels the groups and masks above it.
    if (const GameObject* parent = root->parentObject()) {
        s.group = CanvasGroup::StateAt(parent);
        // Intersection doesn't depend on order, so climbing from the parent upwards gives the same
        // clip as descending would.
        for (const GameObject* g = parent; g; g = g->parentObject())
            if (g->GetComponent<RectMask>())
                if (auto* rt = g->GetComponent<RectTransform>()) {
                    Rect r = rt->ScreenRect();
                    s.clip = s.clipped ? Intersect(s.clip, r) : r;
                    s.clipped = true;
                }
    }
    Walk(*root, Enter(*root, s, true), out);
}

}  // namespace engine
