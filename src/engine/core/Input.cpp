/*
 * Turns raw input events into the touches, keys and mouse buttons that game code reads each frame.
 * ScriptedInput queues events until Poll hands them over, InputState::BeginFrame applies them, and
 * the static Input readers answer from the current engine's InputState. A press and the release
 * that follows it are kept in separate frames: an event that comes too early waits in carried_ and
 * is replayed first next time. The readers depend on BeginFrame having run for the frame, since it
 * clears the one-frame results.
 */
#include "engine/core/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void ScriptedInput::Poll(std::vector<InputEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void ScriptedInput::Press(Vector2 p, int id) {
    pending_.push_back({InputEvent::Type::PointerDown, id, p, KeyCode::None, {}});
}
void ScriptedInput::Move(Vector2 p, int id) {
    pending_.push_back({InputEvent::Type::PointerMove, id, p, KeyCode::None, {}});
}
void ScriptedInput::Release(Vector2 p, int id) {
    pending_.push_back({InputEvent::Type::PointerUp, id, p, KeyCode::None, {}});
}
void ScriptedInput::Cancel(int id) { pending_.push_back({InputEvent::Type::PointerCancel, id, {}, KeyCode::None, {}}); }
void ScriptedInput::KeyDown(KeyCode k) { pending_.push_back({InputEvent::Type::KeyDown, 0, {}, k, {}}); }
void ScriptedInput::KeyUp(KeyCode k) { pending_.push_back({InputEvent::Type::KeyUp, 0, {}, k, {}}); }
void ScriptedInput::Scroll(Vector2 steps, Vector2 p) {
    pending_.push_back({InputEvent::Type::Scroll, 0, p, KeyCode::None, steps});
}
// Hover goes first so the pointer position and the mouse-over flag are set for either kind of
// press. Button 0 then becomes a touch, while the others stay plain buttons.
void ScriptedInput::MouseDown(Vector2 p, int button) {
    pending_.push_back({InputEvent::Type::Hover, 0, p, KeyCode::None, {}});
    if (button == 0)
        pending_.push_back({InputEvent::Type::PointerDown, 0, p, KeyCode::None, {}, true});
    else
        pending_.push_back({InputEvent::Type::ButtonDown, 0, p, KeyCode::None, {}, true, button});
}
// Both events are queued because no button state is tracked here: Hover moves the pointer, and
// PointerMove drags touch 0 if one is down and is ignored otherwise.
void ScriptedInput::MouseMove(Vector2 p) {
    pending_.push_back({InputEvent::Type::Hover, 0, p, KeyCode::None, {}});
    pending_.push_back({InputEvent::Type::PointerMove, 0, p, KeyCode::None, {}, true});
}
void ScriptedInput::MouseUp(Vector2 p, int button) {
    if (button == 0)
        pending_.push_back({InputEvent::Type::PointerUp, 0, p, KeyCode::None, {}, true});
    else
        pending_.push_back({InputEvent::Type::ButtonUp, 0, p, KeyCode::None, {}, true, button});
}
void ScriptedInput::MouseLeave() { pending_.push_back({InputEvent::Type::PointerLeave, 0, {}, KeyCode::None, {}}); }

// Ages the old touches, replays carried events ahead of the new ones, then settles the pointer
// position. Down, Up, Down, Up of one finger arriving in a single frame unfold over four frames:
// Began, Ended, Began, Ended.
void InputState::BeginFrame(const std::vector<InputEvent>& incoming, float deltaTime) {
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        // Leaving Began here is also what lets a carried release end the touch, since the release
        // case below waits while the phase is Began.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.deltaTime = deltaTime;
    }
    down_.clear();
    up_.clear();
    scroll_ = {};
    buttonsDown_ = buttonsUp_ = 0;

    // carried_ is emptied before the loop because the loop appends to it. Older events go first,
    // so each pointer's events keep their order.
    std::vector<InputEvent> events = std::exchange(carried_, {});
    events.insert(events.end(), incoming.begin(), incoming.end());
    auto find = [&](int id) -> Touch* {
        for (Touch& t : touches_)
            if (t.fingerId == id) return &t;
        return nullptr;
    };
    std::vector<int> carriedPointers;  // once one event of a pointer waits, its later ones wait too
    for (std::size_t i = 0; i < events.size(); ++i) {
        const InputEvent& e = events[i];
        // Relies on the four pointer types coming first in InputEvent::Type; a new type placed
        // before PointerCancel would count as a pointer event.
        bool pointerEvent = e.type <= InputEvent::Type::PointerCancel;
        if (pointerEvent &&
            std::find(carriedPointers.begin(), carriedPointers.end(), e.pointerId) != carriedPointers.end()) {
            carried_.push_back(e);
            continue;
        }
        std::size_t carriedBefore = carried_.size();
        switch (e.type) {
            case InputEvent::Type::PointerDown: {
                Touch* t = find(e.pointerId);
                if (t) {
                    // A second press on a finger still down this frame waits for the next frame.
                    carried_.push_back(e);
                    break;
                }
                // With multi-touch off, a press is dropped while any touch is listed, even one
                // that ended this frame. That pointer's moves and release then find no touch.
                if (!multiTouchEnabled && !touches_.empty()) break;
                touches_.push_back({e.pointerId, e.position, {}, deltaTime, TouchPhase::Began, 1, e.mouse});
                // A finger on the screen means no mouse pointer hovers there.
                if (!e.mouse) mouseOver_ = false;
                break;
            }
            case InputEvent::Type::PointerMove: {
                Touch* t = find(e.pointerId);
                if (!t) break;
                // The touch already ended this frame. By the next one it is gone, so the waiting
                // move is dropped there.
                if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
                    carried_.push_back(e);
                    break;
                }
                // Moves within a frame add up: x going from 10 to 14 to 20 gives 4 + 6 = 10. A new
                // touch stays Began, so its press is still seen.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                break;
            }
            case InputEvent::Type::PointerUp:
            case InputEvent::Type::PointerCancel: {
                Touch* t = find(e.pointerId);
                if (!t) break;
                if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended ||
                    t->phase == TouchPhase::Canceled) {
                    // Keep the press visible for a whole frame; the release lands on the next one.
                    carried_.push_back(e);
                    break;
                }
                // A release away from the last known point counts the final stretch as movement; a
                // cancel leaves the position alone.
                if (e.type == InputEvent::Type::PointerUp && e.position != t->position) {
                    t->deltaPosition += e.position - t->position;
                    t->position = e.position;
                }
                t->phase = e.type == InputEvent::Type::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
                break;
            }
            case InputEvent::Type::KeyDown:
                // Repeated KeyDown events for a key already held are ignored, so one long press
                // reports a single KeyDown.
                if (std::find(held_.begin(), held_.end(), e.key) == held_.end()) {
                    held_.push_back(e.key);
                    down_.push_back(e.key);
                }
                break;
            case InputEvent::Type::KeyUp:
                if (std::find(down_.begin(), down_.end(), e.key) != down_.end()) {
                    carried_.push_back(e);  // pressed this frame: release next frame
                    break;
                }
                std::erase(held_, e.key);
                up_.push_back(e.key);
                break;
            case InputEvent::Type::Scroll:
                scroll_ += e.scroll;
                pointerPosition_ = e.position;
                break;
            case InputEvent::Type::Hover:
                mouseOver_ = true;
                pointerPosition_ = e.position;
                break;
            case InputEvent::Type::PointerLeave: mouseOver_ = false; break;
            case InputEvent::Type::ButtonDown: {
                // Only buttons 1 and 2 have bits, 1 << 1 = 2 and 1 << 2 = 4; the left button
                // arrives as a touch instead.
                if (e.button < 1 || e.button > 2) break;
                const int bit = 1 << e.button;
                mouseOver_ = true;
                pointerPosition_ = e.position;
                if (!(buttonsHeld_ & bit)) buttonsDown_ |= bit;
                buttonsHeld_ |= bit;
                break;
            }
            case InputEvent::Type::ButtonUp: {
                if (e.button < 1 || e.button > 2) break;
                const int bit = 1 << e.button;
                if (buttonsDown_ & bit) {
                    carried_.push_back(e);  // pressed this frame: release next frame
                    break;
                }
                if (buttonsHeld_ & bit) buttonsUp_ |= bit;
                buttonsHeld_ &= ~bit;
                break;
            }
        }
        // The size grew, so the switch postponed this event. Later events of the same pointer must
        // now wait as well, or a release could overtake its press.
        if (pointerEvent && carried_.size() > carriedBefore) carriedPointers.push_back(e.pointerId);
    }
    // The first touch overrides any hover or scroll position of this frame. With no touches, the
    // last position stays.
    if (!touches_.empty()) pointerPosition_ = touches_.front().position;
}

bool InputState::KeyDown(KeyCode k) const { return std::find(down_.begin(), down_.end(), k) != down_.end(); }
bool InputState::KeyHeld(KeyCode k) const { return std::find(held_.begin(), held_.end(), k) != held_.end(); }
bool InputState::KeyUp(KeyCode k) const { return std::find(up_.begin(), up_.end(), k) != up_.end(); }
bool InputState::ButtonDown(int b) const { return b >= 1 && b <= 2 && (buttonsDown_ & (1 << b)); }
bool InputState::ButtonHeld(int b) const { return b >= 1 && b <= 2 && (buttonsHeld_ & (1 << b)); }
bool InputState::ButtonUp(int b) const { return b >= 1 && b <= 2 && (buttonsUp_ & (1 << b)); }

namespace {
InputState* State() {
    Engine* e = Engine::Current();
    return e ? &e->input() : nullptr;
}
// Touches are listed in press order, so once the first finger is gone the next oldest becomes
// primary.
const Touch* Primary() {
    InputState* s = State();
    return s && !s->touches().empty() ? &s->touches().front() : nullptr;
}
}  // namespace

int Input::touchCount() {
    InputState* s = State();
    return s ? static_cast<int>(s->touches().size()) : 0;
}

// The fallback Touch has phase Began, so callers should stay within touchCount() rather than test
// the result.
Touch Input::GetTouch(int index) {
    InputState* s = State();
    if (!s || index < 0 || index >= static_cast<int>(s->touches().size())) {
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range.");
        return {};
    }
    return s->touches()[static_cast<std::size_t>(index)];
}

// The static empty list gives the reference something to point at with no engine. Otherwise this
// is the live list, which the next BeginFrame changes.
const std::vector<Touch>& Input::touches() {
    static const std::vector<Touch> none;
    InputState* s = State();
    return s ? s->touches() : none;
}

bool Input::multiTouchEnabled() {
    InputState* s = State();
    return s ? s->multiTouchEnabled : true;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    if (InputState* s = State()) s->multiTouchEnabled = enabled;
}

// Button 0 follows the primary touch only, so a second finger coming down does not count as a
// press.
bool Input::GetMouseButtonDown(int button) {
    if (button != 0) return State() && State()->ButtonDown(button);
    const Touch* t = Primary();
    return t && t->phase == TouchPhase::Began;
}

// True from the press frame on and already false in the release frame, for touches and for buttons
// 1 and 2 alike.
bool Input::GetMouseButton(int button) {
    if (button != 0) return State() && State()->ButtonHeld(button);
    const Touch* t = Primary();
    return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}

// A cancelled touch counts as a release too, so code waiting for the button to go up still gets
// its signal.
bool Input::GetMouseButtonUp(int button) {
    if (button != 0) return State() && State()->ButtonUp(button);
    const Touch* t = Primary();
    return t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
}

Vector2 Input::mousePosition() {
    InputState* s = State();
    return s ? s->pointerPosition() : Vector2{};
}

bool Input::mousePresent() {
    InputState* s = State();
    return s && s->mouseOver();
}

Vector2 Input::mouseScrollDelta() {
    InputState* s = State();
    return s ? s->scrollDelta() : Vector2{};
}

bool Input::GetKeyDown(KeyCode key) {
    InputState* s = State();
    return s && s->KeyDown(key);
}

bool Input::GetKey(KeyCode key) {
    InputState* s = State();
    return s && s->KeyHeld(key);
}

// A key tapped within one frame reads as down in that frame and as up in the next, because its
// release was carried.
bool Input::GetKeyUp(KeyCode key) {
    InputState* s = State();
    return s && s->KeyUp(key);
}

}  // namespace engine
