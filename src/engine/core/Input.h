#pragma once
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase {
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled
};

/// One finger on the screen this frame; positions are screen pixels, y up from the bottom edge.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    float deltaTime = 0.0f;
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
    /// The left mouse button rather than a finger: nothing covers the screen around it.
    bool mouse = false;
};

enum class KeyCode {
    None,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    D,
    F,
    N,
    P,
    Q,
    R,
    S,
    W,
    Z,
    Alpha1,
    Alpha2,
    Alpha3,
    Plus,
    Minus,
    F12
};

/// A raw input event from a window or a script, turned into touches and keys by Input.
struct InputEvent {
    enum class Type {
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,
        KeyDown,
        KeyUp,
        Scroll,
        Hover,         ///< the mouse moved (whatever its buttons): the pointer is at `position`
        PointerLeave,  ///< the mouse left the window
        ButtonDown,    ///< a mouse button other than the left one (`button` 1 right, 2 middle)
        ButtonUp
    };
    Type type = Type::PointerMove;
    int pointerId = 0;
    Vector2 position;
    KeyCode key = KeyCode::None;
    Vector2 scroll;  // wheel steps, +y away from the user
    bool mouse = false;  // a pointer event of the left mouse button, not of a finger
    int button = 0;      // ButtonDown / ButtonUp: 1 right, 2 middle
};

/// Where the frame's raw events come from: the SDL event pump in the app, a script in tests.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Appends the events since the last poll.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

/// Events queued by a test or the auto-player and delivered at the next frame's poll.
class ScriptedInput : public InputSource {
public:
    void Poll(std::vector<InputEvent>& out) override;
    void Press(Vector2 position, int pointerId = 0);
    void Move(Vector2 position, int pointerId = 0);
    void Release(Vector2 position, int pointerId = 0);
    void Cancel(int pointerId = 0);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void Scroll(Vector2 steps, Vector2 position);
    /// Mouse button `button` (0 left: pointer 0, marked as the mouse; 1 right; 2 middle) at a point.
    void MouseDown(Vector2 position, int button = 0);
    /// The mouse moved to a point, with whatever buttons are down.
    void MouseMove(Vector2 position);
    void MouseUp(Vector2 position, int button = 0);
    void MouseLeave();
    void Push(const InputEvent& e) { pending_.push_back(e); }

private:
    std::vector<InputEvent> pending_;
};

/// The per-frame input state, rebuilt from raw events at the start of every frame.
class InputState {
public:
    /// Applies this frame's events: touches that ended last frame go, the others turn
    /// Stationary unless moved. A press and release of one pointer in the same frame keeps the
    /// release for the next frame, so the press is never lost.
    void BeginFrame(const std::vector<InputEvent>& events, float deltaTime);

    const std::vector<Touch>& touches() const { return touches_; }
    bool multiTouchEnabled = true;
    bool KeyDown(KeyCode k) const;
    bool KeyHeld(KeyCode k) const;
    bool KeyUp(KeyCode k) const;
    Vector2 pointerPosition() const { return pointerPosition_; }
    Vector2 scrollDelta() const { return scroll_; }
    /// The mouse is over the window (it moved there and has not left; a finger press ends it).
    bool mouseOver() const { return mouseOver_; }
    /// Mouse buttons 1 (right) and 2 (middle); other numbers are never down.
    bool ButtonDown(int button) const;
    bool ButtonHeld(int button) const;
    bool ButtonUp(int button) const;

private:
    std::vector<Touch> touches_;
    std::vector<InputEvent> carried_;
    std::vector<KeyCode> held_, down_, up_;
    Vector2 pointerPosition_;
    Vector2 scroll_;
    bool mouseOver_ = false;
    int buttonsHeld_ = 0, buttonsDown_ = 0, buttonsUp_ = 0;  // bit n: mouse button n
};

/// The engine's input readings for this frame. The primary pointer is the first touch (the left
/// mouse button on the desktop is touch 0).
class Input {
public:
    static int touchCount();
    /// Index in [0, touchCount()); out of range gives a default Touch and a logged error.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool multiTouchEnabled();
    /// When off, only the first finger is reported.
    static void SetMultiTouchEnabled(bool enabled);
    /// Button 0 is the primary pointer (a finger or the left mouse button); 1 is the right and 2
    /// the middle mouse button.
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    /// The pointer is a mouse over the window: mousePosition follows it with no button down.
    static bool mousePresent();
    /// Wheel steps this frame (+y away from the user), each notch counted, however far apart.
    static Vector2 mouseScrollDelta();
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
};

}  // namespace engine
