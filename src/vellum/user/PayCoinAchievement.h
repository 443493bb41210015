#pragma once
#include <string>

#include "vellum/user/AchievementBase.h"
#include "vellum/user/VirtualCoin.h"

namespace Vellum::User {

/// A shop item bought with `value` coins of the coin named paramName; only a purchase
/// (AchievementManager::TryPurchaseAchievement) unlocks it.
class PayCoinAchievement : public AchievementBase {
public:
    std::string itemName;

    const std::string& ItemName() const { return itemName; }
    /// The coin it is paid with, from the user data (made when absent).
    VirtualCoin& TargetCoin() const;

    /// "ShopItem_<itemName>_<paramName>_<value>", built anew on every call.
    std::string GetKey(bool refresh = false) override;
    /// The price as text.
    std::string GetDescription() const override { return std::to_string(value); }
    /// 1 once unlocked, else coins held over the price (0 for a price of 0).
    float GetRatio() const override;
    /// "<coins held>/<price>".
    std::string GetRatioText() const override;
};

}  // namespace Vellum::User
