#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "vellum/ads/values/AdTypes.h"
#include "vellum/ui/Gauge.h"

namespace Vellum::Ads {

/// The pre-ad dialog's motion: the icon drops in and bounces to rest while the gauge fills over
/// the dialog's delay. Both step on unscaled frame time, so a paused game still counts down.
class PreAdsDialogAnimation : public engine::Cloneable<PreAdsDialogAnimation> {
public:
    enum class Easing : std::int32_t {
        In = 0,
        Out = 1,
        InOut = 2
    };
    /// How high above its rest the icon starts (canvas units) and its first tilt (degrees about z).
    static constexpr float DropHeight = 256.0f;
    static constexpr float StartTilt = 7.5f;
    /// The icon's bounce never takes longer than this (seconds), however long the delay.
    static constexpr float MaxIconSeconds = 0.9f;

    engine::Ref<engine::RectTransform> icon;
    engine::Ref<UI::Gauge> gauge;
    /// The icon's rest pose: anchored position (canvas units) and Euler angles (degrees, 0 ... 360).
    engine::Vector2 initialPosition;
    engine::Vector3 initialRotation;

    /// Remembers the icon's rest pose when the icon is already set.
    void Awake() override;
    /// Activates the dialog and starts both animations: the icon's over min(delay, 0.9) s, the
    /// gauge's over delay (seconds).
    virtual void OnShown(AdType type, float delay);
    virtual void OnStarted(AdType type);
    /// Deactivates the dialog, which ends both animations.
    virtual void OnHidden(AdType type);

    /// t squared, its mirror, or both halves; any other value is linear. t is not clamped.
    static float Ease(Easing ease, float t);
    /// The gauge's ratio `elapsed` seconds into a fill of `duration` seconds: three quarters over
    /// the first quarter of the time, the rest over the whole, on the same clock.
    static float GaugeRatio(float elapsed, float duration);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void RememberRestPose();
    engine::Routine AnimateIcon(float duration);
    engine::Routine AnimateGauge(float duration);
    engine::Routine AnimateTransform(engine::Ref<engine::RectTransform> rect, engine::Vector2 deltaPosition,
                                     float deltaRotation, float duration, Easing ease);

    bool restPoseKnown = false;
};

}  // namespace Vellum::Ads
