#pragma once
#include "engine/core/Component.h"

namespace Vellum::CrossPromotion {

/// STAND-IN for the cross-promotion video of the title screen until cross promotion is built:
/// only whether it would be showing. Same operations as the real one.
class CrossPromotionAdPlayer : public engine::Component {
public:
    void Play() { playing = true; }
    void Hide() { playing = false; }
    /// Whether Play was called since the last Hide.
    bool IsPlaying() const { return playing; }

private:
    bool playing = false;
};

}  // namespace Vellum::CrossPromotion
