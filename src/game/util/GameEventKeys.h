#pragma once
#include <string>

#include "vellum/analytics/keys/EventKey.h"

/// The game's own analytics events, sent through Vellum::Analytics::AnalyticsManager::Instance().
struct GameEventKeys {
    /// "SkipLevel": a failed level skipped by a rewarded video.
    static const Vellum::Analytics::EventKey<>& SkipLevelKey();
    /// "UnlockSkin" with "SkinName": a palette skin unlocked.
    static const Vellum::Analytics::EventKey<std::string>& UnlockSkinKey();
};
