/*
 * Polls the touches once per Update and turns them into handler calls on UI objects. Each touch is
 * raycast against the canvases, and its state stays in pointers_ under its finger id from the
 * Began phase until it ends, vanishes or the system is disabled. Within a frame a touch goes
 * through enter and exit, press, drag and release, in that order. Handlers are found by interface
 * on an object; press, click and drag first climb to the nearest object at or above the hit that
 * handles them.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIElements.h"

namespace engine {

namespace {

// The handlers of type H on one object, snapshotted so a handler may change the object.
template <class H>
std::vector<Ref<Component>> HandlersOn(GameObject* g) {
    // Disabled and destroy-pending components are left out, and an inactive object yields none, so
    // HandlerObject climbs past it.
    std::vector<Ref<Component>> out;
    if (!g || !g->activeInHierarchy()) return out;
    for (auto& c : g->components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled() && !c->isDestroyPending()) out.emplace_back(c.get());
    return out;
}

// The nearest object at or above `g` with a handler of type H.
template <class H>
GameObject* HandlerObject(GameObject* g) {
    for (; g; g = g->parentObject())
        if (!HandlersOn<H>(g).empty()) return g;
    return nullptr;
}

// Each handler is fetched and checked again just before its call, because an earlier one may have
// destroyed or disabled it. The result tells whether the snapshot held handlers, even if some were
// then skipped.
template <class H, class F>
bool Send(GameObject* g, F call) {
    auto handlers = HandlersOn<H>(g);
    for (auto& ref : handlers)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
    return !handlers.empty();
}

bool IsAncestorOrSelf(const GameObject* a, const GameObject* g) {
    for (; g; g = g->parentObject())
        if (g == a) return true;
    return false;
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 p) {
    std::vector<RaycastResult> hits;
    std::vector<UIElement> elements;
    for (Canvas* canvas : Canvas::InDrawOrder()) {
        elements.clear();
        CollectElements(*canvas, elements);
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const UIElement& e = elements[i];
            if (!e.graphic->raycastTarget() || !e.blocksRaycasts || !e.screenRect.Contains(p)) continue;
            if (e.clipped && !e.clip.Contains(p)) continue;
            // Interactability is reported, not filtered on: a non-interactable graphic still takes
            // the hit and covers what lies behind it.
            hits.push_back({e.graphic->gameObject(), e.graphic, canvas, canvas->sortingOrder(), static_cast<int>(i),
                            e.interactable});
        }
    }
    // Canvases came in drawing order and elements too, so the reverse is topmost first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

EventSystem* EventSystem::current() { return FindObjectOfType<EventSystem>(); }

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (auto& [id, p] : pointers_)
        if ((pointerId < 0 || id == pointerId) && p.pointerEnter) return true;
    return false;
}

// The result points into pointers_, so it must not be kept past the end of the touch, when the
// entry is erased.
const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::Update() {
    // Finger ids reported this frame; a tracked pointer missing here is let go in the second loop.
    std::vector<int> seen;
    for (const Touch& t : Input::touches()) {
        seen.push_back(t.fingerId);
        auto hits = RaycastAll(t.position);
        GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
        if (t.phase == TouchPhase::Began) {
            pointers_.erase(t.fingerId);
            PointerEventData fresh;
            fresh.pointerId = t.fingerId;
            fresh.position = fresh.pressPosition = t.position;
            pointers_[t.fingerId] = fresh;
        }
        auto it = pointers_.find(t.fingerId);
        if (it == pointers_.end()) continue;  // went down while this system was disabled
        PointerEventData& p = it->second;
        // Zero on the Began frame, since the fresh state already starts at the touch's position.
        p.delta = t.position - p.position;
        p.position = t.position;
        MoveEnter(p, hit);
        if (t.phase == TouchPhase::Began) Press(p, hit);
        // Runs on the ending frame too, so the last movement reaches OnDrag before OnEndDrag.
        Drag(p);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            Release(p, hit, t.phase == TouchPhase::Canceled);
            MoveEnter(p, nullptr);  // a lifted finger hovers over nothing
            pointers_.erase(t.fingerId);
        }
    }
    // Pointers that vanished without an end (input reset) are let go without a click.
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
            Release(it->second, nullptr, true);
            MoveEnter(it->second, nullptr);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
}

void EventSystem::OnDisable() {
    for (auto& [id, p] : pointers_) {
        Release(p, nullptr, true);
        MoveEnter(p, nullptr);
    }
    pointers_.clear();
}

// Only the part of the hierarchy that differs is told. Moving from a button's label to its icon,
// both children of the button, exits the label and enters the icon; the button hears nothing. With
// a null hit the whole old chain exits.
void EventSystem::MoveEnter(PointerEventData& p, GameObject* hit) {
    GameObject* old = p.pointerEnter.get();
    if (old == hit) return;
    // Exit the objects the pointer left (old and its ancestors not above the new one), then enter.
    for (GameObject* g = old; g && !IsAncestorOrSelf(g, hit); g = g->parentObject())
        Send<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    p.pointerEnter = hit;
    for (GameObject* g = hit; g && !IsAncestorOrSelf(g, old); g = g->parentObject())
        Send<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
}

void EventSystem::Press(PointerEventData& p, GameObject* hit) {
    p.eligibleForClick = true;
    GameObject* press = HandlerObject<IPointerDownHandler>(hit);
    if (press)
        Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    else
        press = HandlerObject<IPointerClickHandler>(hit);
    // Stored only after OnPointerDown has run. The click handler's object stands in when nothing
    // takes the down event, so Release can still match it.
    p.pointerPress = press;
    p.pointerDrag = HandlerObject<IDragHandler>(hit);
    if (GameObject* drag = p.pointerDrag.get())
        Send<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::Drag(PointerEventData& p) {
    GameObject* drag = p.pointerDrag.get();
    if (!drag) return;
    // Squared lengths avoid a root: with a threshold of 10, a move of (6, 8) gives 36 + 64 = 100
    // and begins the drag.
    if (!p.dragging && (p.position - p.pressPosition).sqrMagnitude() >= dragThreshold_ * dragThreshold_) {
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
        // Dragging something else than what was pressed takes the press away: no click follows.
        if (GameObject* press = p.pointerPress.get(); press && press != drag) {
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
            p.pointerPress = nullptr;
            p.eligibleForClick = false;
        }
    }
    // The drag object is read again because the handlers above may have destroyed it. The frame
    // that begins a drag also sends its first OnDrag.
    if (p.dragging && p.delta != Vector2{} && (drag = p.pointerDrag.get()))
        Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p); });
}

// Sends up, then click, then end of drag, and clears the state last so the handlers can still read
// it. A click needs the nearest click handler under the release to be the very object that took
// the press, read again after OnPointerUp.
void EventSystem::Release(PointerEventData& p, GameObject* hit, bool canceled) {
    if (GameObject* press = p.pointerPress.get()) {
        Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        GameObject* clickHere = HandlerObject<IPointerClickHandler>(hit);
        if (!canceled && p.eligibleForClick && clickHere == p.pointerPress.get() && clickHere)
            Send<IPointerClickHandler>(clickHere, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    }
    if (GameObject* drag = p.pointerDrag.get(); drag && p.dragging)
        Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    p.pointerPress = nullptr;
    p.pointerDrag = nullptr;
    p.dragging = false;
    p.eligibleForClick = false;
}

}  // namespace engine
