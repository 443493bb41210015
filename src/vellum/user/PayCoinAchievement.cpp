/*
 * Computes the key and purchase progress of a shop item from its price and the coins held.
 */
#include "vellum/user/PayCoinAchievement.h"

#include "vellum/user/UserDataManager.h"

namespace Vellum::User {

VirtualCoin& PayCoinAchievement::TargetCoin() const { return UserDataManager::Instance().GetVirtualCoin(paramName); }

std::string PayCoinAchievement::GetKey(bool) {
    // Coin and price are part of the key, so changing either makes an already stored unlock stop
    // matching.
    return "ShopItem_" + itemName + "_" + paramName + "_" + std::to_string(value);
}

float PayCoinAchievement::GetRatio() const {
    if (IsUnlocked()) return 1.0f;
    if (value == 0) return 0.0f;
    return static_cast<float>(TargetCoin().Current()) / static_cast<float>(value);
}

std::string PayCoinAchievement::GetRatioText() const {
    return std::to_string(TargetCoin().Current()) + "/" + std::to_string(value);
}

}  // namespace Vellum::User
