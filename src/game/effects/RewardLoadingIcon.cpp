/*
 * One routine per enable alternates between two paces: it turns the image in quick steps while no
 * ad is loaded, and hides it and polls slowly once one is. The state is asked for again on every
 * pass, so the spinner returns if the ad is used up.
 */
#include "game/effects/RewardLoadingIcon.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/util/UnwiredLinks.h"

namespace {

engine::Routine Watch(RewardLoadingIcon* self) {
    // The routine ends with its host, so `self` is alive whenever it resumes.
    while (true) {
        // An empty callback counts as not loaded, so the icon keeps spinning.
        bool loaded = self->isRewardedAdLoaded && self->isRewardedAdLoaded();
        if (self->image) self->image->SetEnabled(!loaded);
        if (loaded) {
            co_await engine::Seconds{RewardLoadingIcon::LoadedPollSeconds};
            continue;
        }
        engine::Transform& t = self->transform();
        t.SetLocalRotation(t.localRotation() * engine::Quaternion::Euler({0, 0, RewardLoadingIcon::StepDegrees}));
        // Twelve steps of 30° at 0.075 s make a full turn in about 0.9 s.
        co_await engine::Seconds{RewardLoadingIcon::SpinSeconds};
    }
}

}  // namespace

void RewardLoadingIcon::Start() {
    WarnUnwiredLinks("RewardLoadingIcon", {{"isRewardedAdLoaded", static_cast<bool>(isRewardedAdLoaded)}});
}

void RewardLoadingIcon::OnEnable() { StartRoutine(Watch(this)); }
