#pragma once
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {

class GameObject;

/// What the event system knows about one pointer while it is down: where it is, where it went
/// down, what it pressed and drags. Positions are screen pixels, y up.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;  // since the previous frame
    Vector2 pressPosition;
    bool dragging = false;
    bool eligibleForClick = false;
    Ref<GameObject> pointerPress;  // the object that got the press (its click goes there)
    Ref<GameObject> pointerDrag;   // the object that drags with this pointer
    Ref<GameObject> pointerEnter;  // the topmost object under the pointer
};

/// Receives the press of a pointer on it (or on a child that does not handle it).
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
/// Receives the release of a pointer that pressed it, wherever the release happens.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
/// Receives a press followed by a release over the same object without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
/// Told when a pointer comes over it or leaves it.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
/// Told at the press that a drag may follow (a scroll view stops its glide here).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
/// A drag: begins once the pointer moved past the drag threshold, then every move, then the end.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
