#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

/// One graphic under a screen point, as RaycastAll reports it.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    int depth = 0;             // drawing position within its canvas; higher draws later
    bool interactable = true;  // the canvas groups above it allow interaction
};

/// Turns this frame's touches into pointer events on UI objects (press, release, click, enter,
/// exit, drag) and answers "what UI lies under this point". Put one in a scene; it works in its
/// Update from engine::Input.
class EventSystem : public Component {
public:
    /// Every raycast-target graphic under a screen point (pixels, y up), topmost first: canvases
    /// by sortingOrder, then drawing order. Graphics below a group that does not block raycasts,
    /// clipped away by a mask, inactive or disabled are left out.
    static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    /// Whether any raycast-target UI lies under a screen point.
    static bool IsPointerOverUI(Vector2 screenPoint) { return !RaycastAll(screenPoint).empty(); }
    /// The first active, enabled event system of the loaded scenes, or nullptr.
    static EventSystem* current();

    /// Whether a pointer that is down right now is over UI (any pointer when pointerId < 0).
    bool IsPointerOverGameObject(int pointerId = -1) const;
    /// Pixels a pointer must move from its press before a drag begins.
    float pixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(float px) { dragThreshold_ = px; }
    /// The state of a pointer that is down, or nullptr.
    const PointerEventData* pointer(int pointerId) const;

    void Update() override;
    void OnDisable() override;

private:
    void Press(PointerEventData& p, GameObject* hit);
    void Drag(PointerEventData& p);
    void Release(PointerEventData& p, GameObject* hit, bool canceled);
    void MoveEnter(PointerEventData& p, GameObject* hit);

    std::map<int, PointerEventData> pointers_;
    float dragThreshold_ = 10.0f;
};

}  // namespace engine
