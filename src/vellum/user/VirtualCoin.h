#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "vellum/common/Event.h"

namespace Vellum::User {

/// One virtual-coin balance of the user data: what was ever earned and what is held now. Earning
/// and spending log the change through InGameItemLogger; neither saves (the manager does).
class VirtualCoin {
public:
    VirtualCoin() = default;
    explicit VirtualCoin(std::string key) : key(std::move(key)) {}
    VirtualCoin(const VirtualCoin&) = delete;
    VirtualCoin& operator=(const VirtualCoin&) = delete;

    const std::string& Key() const { return key; }
    std::int64_t Accumulation() const { return accumulation; }
    void SetAccumulation(std::int64_t value) { accumulation = value; }
    std::int64_t Current() const { return current; }
    void SetCurrent(std::int64_t value) { current = value; }

    /// Nothing for value < 1; otherwise adds it to both amounts (stopping at the 64-bit limit),
    /// logs the gain and raises OnChanged.
    void EarnVirtualCoin(std::int64_t value);
    /// False, changing nothing, for value < 1 or more than the balance; otherwise takes it from
    /// the balance (never from the accumulation), logs the spending as a negative gain, raises
    /// OnChanged and answers true.
    bool SpendVirtualCoin(std::int64_t value);

    /// Raised after every earn or spend.
    Event<> OnChanged;

private:
    friend void from_json(const nlohmann::ordered_json& json, VirtualCoin& coin);

    std::string key;
    std::int64_t accumulation = 0;
    std::int64_t current = 0;
};

void to_json(nlohmann::ordered_json& json, const VirtualCoin& coin);
/// Absent fields keep their values; a field of the wrong kind or a negative amount throws
/// Storages::DamagedRecordError.
void from_json(const nlohmann::ordered_json& json, VirtualCoin& coin);

}  // namespace Vellum::User
