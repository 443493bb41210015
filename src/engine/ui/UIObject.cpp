/*
 * Builds UI objects in steps: CreateUIObject makes the object with its rect, CreateCanvas adds a
 * Canvas to such a root object, and Place sets where a rect sits.
 */
#include "engine/ui/UIObject.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* CreateUIObject(std::string name, RectTransform* parent) {
    GameObject* g = GameObject::Create(std::move(name), parent ? &parent->transform() : nullptr);
    return g->AddComponent<RectTransform>();
}

GameObject* CreateCanvas(std::string name, int sortingOrder) {
    RectTransform* rt = CreateUIObject(std::move(name));
    rt->gameObject()->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    return rt->gameObject();
}

void Place(RectTransform* rt, Vector2 anchor, Vector2 anchoredPosition, Vector2 size, Vector2 pivot) {
    // Both anchors get the same point, so the rect does not stretch with its parent and size is
    // its full size.
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetPivot(pivot);
    rt->SetAnchoredPosition(anchoredPosition);
    rt->SetSizeDelta(size);
}

}  // namespace engine
