#include "game/progress/FanRanks.h"

#include <algorithm>
#include <cmath>

#include "engine/random/Random.h"

const std::vector<int>& FanRanks::NeedFanThreshold() {
    static const std::vector<int> thresholds = {0, 50, 1000, 3000, 100000, 250000, 1000000};
    return thresholds;
}

int FanRanks::GetFanNumber(int currentLevel) {
    switch (currentLevel) {
        case 1: return 1;
        case 2: return 4;
        case 3: return 10;
        default: break;
    }
    if (currentLevel < 1) return 0;
    // In double, from the draw's fraction: 0.3f is a little above 0.3, so a float factor makes the
    // smallest gain of level 100 come out as 30,001 instead of 30,000.
    const double base = std::pow(static_cast<double>(std::min(currentLevel, 100)), 2.5);
    const double t = static_cast<double>(engine::Random::value());
    const double r = t >= 1.0 ? 1.0 : 0.3 + 0.7 * t;
    return static_cast<int>(std::ceil(base * r));
}

int FanRanks::GetIndex(int fans) {
    const auto& t = NeedFanThreshold();
    for (int i = static_cast<int>(t.size()) - 1; i >= 0; --i)
        if (fans >= t[i]) return i;
    return 0;
}

std::string FanRanks::TitleKey(int fans) { return "rank." + std::to_string(GetIndex(fans) + 1); }
