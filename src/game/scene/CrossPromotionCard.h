#pragma once
#include "engine/core/Transform.h"
#include "vellum/cross_promotion/CrossPromotionAdPlayer.h"

/// Builds the card that promotes another app of ours under `ui`: a button holding the app's clip
/// and its title, laid out as the cross-promotion player expects. The level flow decides when it
/// plays, so it does not play on its own when the scene starts.
Vellum::CrossPromotion::CrossPromotionAdPlayer* BuildCrossPromotionCard(engine::Transform* ui);
