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
    const float base = std::pow(static_cast<float>(std::min(currentLevel, 100)), 2.5f);
    return static_cast<int>(std::ceil(base * engine::Random::Range(0.3f, 1.0f)));
}

int FanRanks::GetIndex(int fans) {
    const auto& t = NeedFanThreshold();
    for (int i = static_cast<int>(t.size()) - 1; i >= 0; --i)
        if (fans >= t[i]) return i;
    return 0;
}

std::string FanRanks::TitleKey(int fans) { return "rank." + std::to_string(GetIndex(fans) + 1); }
