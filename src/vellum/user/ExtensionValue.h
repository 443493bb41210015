#pragma once
#include <cstdint>

#include <nlohmann/json.hpp>

namespace Vellum::User {

/// Whether a higher or a lower value is the better one for an extension counter.
enum class BestIs : std::int32_t {
    Highest = 0,
    Least = 1
};

/// One freely named counter of the user data: its best single value and its running total.
struct ExtensionValue {
    int Best = 0;
    int Total = 0;

    /// Adds value to Total (stopping at the int limits); true, with Best = value, when value is
    /// strictly better than Best by bestIs.
    bool RegisterNewParam(int value, BestIs bestIs);
};

void to_json(nlohmann::ordered_json& json, const ExtensionValue& value);
/// Absent fields keep their values; a field of the wrong kind throws Storages::DamagedRecordError.
void from_json(const nlohmann::ordered_json& json, ExtensionValue& value);

}  // namespace Vellum::User
