/*
 * Reports item and coin movements to analytics, with the sign of the count choosing between a gain
 * and a consumption event. The skin, coin and consume methods all end in GetItem, which alone
 * applies the omit sets and sends. One shared logger holds those sets, so they last until a
 * process reset drops it.
 */
#include "vellum/user/InGameItemLogger.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/core/ProcessResets.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/analytics/keys/DefaultEventKeys.h"
#include "vellum/common/SaturatingMath.h"

namespace Vellum::User {
namespace {

std::unique_ptr<InGameItemLogger>& Slot() {
    static std::unique_ptr<InGameItemLogger> instance;
    // Registered once, on the first call. The reset destroys the logger, so a reference from
    // Instance must not be kept across it; the next Instance call makes a new one with empty omit
    // sets.
    static const engine::ProcessReset reset("InGameItemLogger", [] { instance.reset(); });
    return instance;
}

std::int32_t Quantity(std::int64_t count) {
    using Limits = std::numeric_limits<std::int32_t>;
    // Clamping avoids a wrapped value: 3000000000 is sent as 2147483647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, Limits::min(), Limits::max()));
}

}  // namespace

InGameItemLogger& InGameItemLogger::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<InGameItemLogger>();
    return *slot;
}

void InGameItemLogger::GetItem(const std::string& itemType, const std::string& itemId, std::int64_t count) {
    using Keys = Analytics::DefaultEventKeys;
    auto& analytics = Analytics::AnalyticsManager::Instance();
    if (count > 0 && !logOmmitTypeForGet.count(itemType))
        analytics.SendEvent(Keys::CreateGetAnyItemEventKey(itemType), itemId, Quantity(count));
    if (count < 0 && !logOmmitTypeForConsume.count(itemType))
        analytics.SendEvent(Keys::CreateConsumeAnyItemEventKey(itemType), itemId, Quantity(count));
}

void InGameItemLogger::ConsumeItem(const std::string& itemType, const std::string& itemId, std::int64_t count) {
    // The most negative count has no positive counterpart; the logged quantity is clamped anyway.
    GetItem(itemType, itemId, SaturatingSub<std::int64_t>(0, count));
}

void InGameItemLogger::GetSkin(const std::string& skinId) { GetItem(std::string(InGameItemTypes::Skin), skinId, 1); }

void InGameItemLogger::GetVirtualCoin(std::int64_t coin) { GetVirtualCoin(std::string(DefaultCoinType), coin); }

void InGameItemLogger::GetVirtualCoin(const std::string& coinType, std::int64_t coin) {
    GetItem(std::string(InGameItemTypes::VirtualCoin), coinType, coin);
}

void InGameItemLogger::ConsumeVirtualCoin(std::int64_t coin) { ConsumeVirtualCoin(std::string(DefaultCoinType), coin); }

void InGameItemLogger::ConsumeVirtualCoin(const std::string& coinType, std::int64_t coin) {
    // Consuming 5 coins calls GetItem with -5 and so sends the consume event with quantity -5.
    GetVirtualCoin(coinType, SaturatingSub<std::int64_t>(0, coin));
}

}  // namespace Vellum::User
