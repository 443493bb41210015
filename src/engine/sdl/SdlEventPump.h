#pragma once
#include <functional>
#include <vector>

#include "engine/core/Input.h"
#include "engine/math/Vector2.h"

union SDL_Event;

namespace engine {

class Window;

/// The window's SDL events as engine input: the left mouse button is touch 0 (marked as the mouse),
/// the right and middle buttons are mouse buttons 1 and 2, every mouse motion moves the hovering
/// pointer, the wheel gives scroll steps, real touches are touches, trackpad pinches become a
/// two-finger pinch around the pointer,
/// Escape (and the Android back key) is KeyCode::Escape; minimise, restore and close call the
/// pause, resume and quit callbacks, and a resize calls onResize.
class SdlEventPump : public InputSource {
public:
    /// `window` maps window points to screen points (may be null: points pass through unchanged,
    /// with y flipped by screenHeight).
    explicit SdlEventPump(Window* window, int screenHeight = 1920);

    void Poll(std::vector<InputEvent>& out) override;
    /// Converts one SDL event (exposed so tests can feed synthetic events).
    void Handle(const SDL_Event& e, std::vector<InputEvent>& out);

    std::function<void()> onPause;
    std::function<void()> onResume;
    std::function<void()> onQuit;
    std::function<void()> onResize;

    /// Pointer ids the synthetic pinch uses (touch ids from SDL are mapped above these).
    static constexpr int kPinchFingerA = 90, kPinchFingerB = 91;
    /// Seconds without gesture motion after which the synthetic pinch lifts.
    static constexpr double kPinchIdleSeconds = 0.15;
    /// Half the distance between the pinch fingers when it starts, pixels.
    static constexpr float kPinchStartHalfGap = 100.0f;

private:
    Vector2 ToScreen(float windowX, float windowY) const;
    void PinchBy(float factor, std::vector<InputEvent>& out);
    void EndPinch(std::vector<InputEvent>& out);
    int TouchPointer(long long fingerId);

    Window* window_;
    int screenHeight_;
    Vector2 pointer_;
    bool pinching_ = false;
    float pinchHalfGap_ = 0.0f;
    Vector2 pinchCentre_;
    double lastPinchAt_ = 0.0;
    std::vector<long long> fingers_;  // SDL finger ids; index + 1 is the engine pointer id
};

}  // namespace engine
