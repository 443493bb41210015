#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIImage.h"

/// A spinner on a rewarded-ad button, shown while no rewarded ad is loaded yet.
class RewardLoadingIcon : public engine::Cloneable<RewardLoadingIcon> {
public:
    static constexpr float SpinSeconds = 0.075f;
    static constexpr float LoadedPollSeconds = 0.5f;
    static constexpr float StepDegrees = 30.0f;

    engine::Ref<engine::UIImage> image;
    /// Whether a rewarded ad is loaded (the ad manager's IsRewardBasedVideoLoaded); none = never.
    std::function<bool()> isRewardedAdLoaded;

    /// Warns, in a game run, when the scene left isRewardedAdLoaded empty.
    void Start() override;
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override { image = map.Remap(image); }
};
