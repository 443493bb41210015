#pragma once
#include <string>
#include <vector>

/// The fan ladder: fans earned by a three-star clear and the seven artist ranks.
class FanRanks {
public:
    /// Fans needed for each rank, in rank order.
    static const std::vector<int>& NeedFanThreshold();
    /// Fans of a three-star clear of a 1-based level: 1, 4, 10 for levels 1 to 3, else
    /// ⌈min(level, 100)^2.5 × r⌉ with r uniform in [0.3, 1] from engine::Random. 0 below level 1.
    static int GetFanNumber(int currentLevel);
    /// The 0-based rank of a fan total: the highest threshold it reaches, 0 if none.
    static int GetIndex(int fans);
    /// The text key of a rank title, "rank.1" … "rank.7".
    static std::string TitleKey(int fans);
};
