/*
 * Changes one coin's balance and lifetime earnings and converts them to and from JSON. Earning and
 * spending update the amounts first, then log, then raise OnChanged, so listeners see the new
 * balance. Reading from JSON sets the amounts without logging or raising the event.
 */
#include "vellum/user/VirtualCoin.h"

#include "vellum/common/SaturatingMath.h"
#include "vellum/storages/JsonField.h"
#include "vellum/user/InGameItemLogger.h"

namespace Vellum::User {

void VirtualCoin::EarnVirtualCoin(std::int64_t value) {
    if (value < 1) return;
    accumulation = SaturatingAdd(accumulation, value);
    current = SaturatingAdd(current, value);
    InGameItemLogger::Instance().GetVirtualCoin(key, value);
    OnChanged.Invoke();
}

bool VirtualCoin::SpendVirtualCoin(std::int64_t value) {
    // Past this line value lies between 1 and current, so the balance cannot fall below 0. With 30
    // held, spending 50 is refused and spending 30 leaves 0.
    if (value < 1 || current < value) return false;
    current -= value;
    InGameItemLogger::Instance().GetVirtualCoin(key, -value);
    OnChanged.Invoke();
    return true;
}

void to_json(nlohmann::ordered_json& json, const VirtualCoin& coin) {
    json = nlohmann::ordered_json{
        {"key", coin.Key()}, {"accumulation", coin.Accumulation()}, {"current", coin.Current()}};
}

void from_json(const nlohmann::ordered_json& json, VirtualCoin& coin) {
    Storages::RequireRecordObject(json, "VirtualCoin");
    // Read into locals first, so a bad field or negative amount leaves the coin unchanged.
    std::string key = coin.key;
    std::int64_t accumulation = coin.accumulation;
    std::int64_t current = coin.current;
    Storages::ReadIfPresent(json, "key", key);
    Storages::ReadIfPresent(json, "accumulation", accumulation);
    Storages::ReadIfPresent(json, "current", current);
    // A negative balance would let every later purchase check pass the wrong way.
    if (accumulation < 0 || current < 0) throw Storages::DamagedRecordError("a VirtualCoin amount is negative");
    coin.key = std::move(key);
    coin.accumulation = accumulation;
    coin.current = current;
}

}  // namespace Vellum::User
