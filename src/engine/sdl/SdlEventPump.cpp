/*
 * Drains SDL's event queue and appends the matching engine input events to the caller's list, in
 * the order SDL reported them. Positions are converted to screen points with y up before they are
 * stored. The last mouse position is kept, because wheel, leave and pinch events take theirs from
 * it. A trackpad pinch is played as two made-up fingers that stay down across polls until the
 * gesture goes quiet, so Poll has to keep being called for them to lift.
 */
#include "engine/sdl/SdlEventPump.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/sdl/Window.h"

namespace engine {

namespace {
// SDL's millisecond tick count in seconds; only differences between two readings are used here.
double NowSeconds() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

// Goes by keycode, so letters follow the player's keyboard layout, not the key's place. Several
// keys may share one engine key: the equals key counts as Plus, so zooming in needs no Shift. None
// tells Handle to drop the key.
KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_a: return KeyCode::A;
        case SDLK_d: return KeyCode::D;
        case SDLK_f: return KeyCode::F;
        case SDLK_n: return KeyCode::N;
        case SDLK_p: return KeyCode::P;
        case SDLK_q: return KeyCode::Q;
        case SDLK_r: return KeyCode::R;
        case SDLK_s: return KeyCode::S;
        case SDLK_w: return KeyCode::W;
        case SDLK_z: return KeyCode::Z;
        case SDLK_1: return KeyCode::Alpha1;
        case SDLK_2: return KeyCode::Alpha2;
        case SDLK_3: return KeyCode::Alpha3;
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS: return KeyCode::Plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS: return KeyCode::Minus;
        case SDLK_F12: return KeyCode::F12;
        default: return KeyCode::None;
    }
}

InputEvent Pointer(InputEvent::Type type, int id, Vector2 p) {
    InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.position = p;
    return e;
}
}  // namespace

SdlEventPump::SdlEventPump(Window* window, int screenHeight) : window_(window), screenHeight_(screenHeight) {}

// The window does the mapping when there is one. Without it only y is flipped: at a screenHeight_
// of 1920, a point 100 below the top becomes y = 1820.
Vector2 SdlEventPump::ToScreen(float wx, float wy) const {
    if (window_) return window_->WindowPointToScreen({wx, wy});
    return {wx, static_cast<float>(screenHeight_) - wy};
}

void SdlEventPump::Poll(std::vector<InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, out);
    // Checked after the queue is empty, so a gesture event that was still waiting renews
    // lastPinchAt_ before the pinch is judged idle.
    if (pinching_ && NowSeconds() - lastPinchAt_ > kPinchIdleSeconds) EndPinch(out);
}

// Gives a finger the same small id for as long as it is down, counted from 1 because 0 is the
// mouse. Fingers 7 and 9 get ids 1 and 2; when 7 lifts its slot becomes -1, and a new finger 12
// takes id 1 while 9 keeps 2. Slots are not erased, since that would shift the ids of fingers
// still down.
int SdlEventPump::TouchPointer(long long fingerId) {
    auto it = std::find(fingers_.begin(), fingers_.end(), fingerId);
    if (it != fingers_.end()) return static_cast<int>(it - fingers_.begin()) + 1;
    // Reuse a free slot so ids stay small.
    auto freeSlot = std::find(fingers_.begin(), fingers_.end(), -1LL);
    if (freeSlot != fingers_.end()) {
        *freeSlot = fingerId;
        return static_cast<int>(freeSlot - fingers_.begin()) + 1;
    }
    fingers_.push_back(fingerId);
    return static_cast<int>(fingers_.size());
}

void SdlEventPump::PinchBy(float factor, std::vector<InputEvent>& out) {
    if (!pinching_) {
        pinching_ = true;
        // The centre is fixed for the whole pinch, so mouse motion in the meantime does not drag
        // the two fingers along.
        pinchCentre_ = pointer_;
        pinchHalfGap_ = kPinchStartHalfGap;
        out.push_back(Pointer(InputEvent::Type::PointerDown, kPinchFingerA, pinchCentre_ - Vector2{pinchHalfGap_, 0}));
        out.push_back(Pointer(InputEvent::Type::PointerDown, kPinchFingerB, pinchCentre_ + Vector2{pinchHalfGap_, 0}));
    }
    // The gap carries over between calls, so factors multiply: from 100, two calls with 1.2 give
    // 120 and then 144. The lower bound keeps the fingers from meeting or crossing, even when a
    // large inward step makes the factor negative.
    pinchHalfGap_ = std::clamp(pinchHalfGap_ * factor, 5.0f, 5000.0f);
    out.push_back(Pointer(InputEvent::Type::PointerMove, kPinchFingerA, pinchCentre_ - Vector2{pinchHalfGap_, 0}));
    out.push_back(Pointer(InputEvent::Type::PointerMove, kPinchFingerB, pinchCentre_ + Vector2{pinchHalfGap_, 0}));
    lastPinchAt_ = NowSeconds();
}

// Lifts both fingers where their last move left them, so the release adds no motion of its own.
void SdlEventPump::EndPinch(std::vector<InputEvent>& out) {
    pinching_ = false;
    out.push_back(Pointer(InputEvent::Type::PointerUp, kPinchFingerA, pinchCentre_ - Vector2{pinchHalfGap_, 0}));
    out.push_back(Pointer(InputEvent::Type::PointerUp, kPinchFingerB, pinchCentre_ + Vector2{pinchHalfGap_, 0}));
}

void SdlEventPump::Handle(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_QUIT:
            // Callbacks are optional; an empty std::function would throw if called.
            if (onQuit) onQuit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (onPause) onPause();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (onResume) onResume();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The window updates its frame before onResize runs, so the callback and later
                    // events do not work with the old one.
                    if (window_) window_->UpdateFrame();
                    if (onResize) onResize();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    if (onQuit) onQuit();
                    break;
                case SDL_WINDOWEVENT_LEAVE: out.push_back(Pointer(InputEvent::Type::PointerLeave, 0, pointer_)); break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as mouse events under this id. They arrive as finger events
            // too, so taking both would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            pointer_ = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            InputEvent b = Pointer(down ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp, 0, pointer_);
            b.mouse = true;
            // Right and middle become button events 1 and 2 instead of a touch. Further buttons
            // are dropped, though pointer_ has already moved to where they were pressed.
            if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
                b.type = down ? InputEvent::Type::ButtonDown : InputEvent::Type::ButtonUp;
                b.button = e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            } else if (e.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            out.push_back(b);
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer_ = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            out.push_back(Pointer(InputEvent::Type::Hover, 0, pointer_));
            // A drag sends two events per motion, the hover first and then the move of touch 0.
            if (e.motion.state & SDL_BUTTON_LMASK) {
                InputEvent m = Pointer(InputEvent::Type::PointerMove, 0, pointer_);
                m.mouse = true;
                out.push_back(m);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // The precise value keeps the fractions of smooth scrolling; the whole steps serve
            // when it is zero. A flipped wheel reports the opposite sign, so 1 becomes -1 below.
            float steps = e.wheel.preciseY != 0.0f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            InputEvent s;
            s.type = InputEvent::Type::Scroll;
            s.position = pointer_;
            s.scroll = {static_cast<float>(e.wheel.x), steps};
            // Each notch is a step of its own for the game to zoom by; a synthetic pinch would
            // lose notches that arrive after it lifted.
            out.push_back(s);
            break;
        }
        case SDL_MULTIGESTURE:
            // A two-finger trackpad or screen pinch; the fingers' own events are not sent as touches
            // by trackpads, so the pinch is synthesised the same way as the wheel's.
            if (std::fabs(e.mgesture.dDist) > 1e-4f) PinchBy(1.0f + e.mgesture.dDist * 4.0f, out);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vector2 p;
            if (window_) {
                int ww = 0, wh = 0;
                SDL_GetWindowSize(window_->sdl(), &ww, &wh);
                // SDL gives touch positions as fractions of the window, so 0.5 across a window
                // 1080 wide is 540.
                p = ToScreen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
            } else {
                p = ToScreen(e.tfinger.x, e.tfinger.y);
            }
            int id = TouchPointer(static_cast<long long>(e.tfinger.fingerId));
            InputEvent::Type t = e.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                                 : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                          : InputEvent::Type::PointerMove;
            out.push_back(Pointer(t, id, p));
            // The slot is freed only after the PointerUp has been given its id; the next new
            // finger may then reuse it.
            if (e.type == SDL_FINGERUP) fingers_[static_cast<std::size_t>(id - 1)] = -1;
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key gives one KeyDown until it is released.
            if (e.key.repeat) break;
            KeyCode k = MapKey(e.key.keysym.sym);
            if (k == KeyCode::None) break;
            InputEvent ke;
            ke.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            ke.key = k;
            out.push_back(ke);
            break;
        }
        default: break;
    }
}

}  // namespace engine
