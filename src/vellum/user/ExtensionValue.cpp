/*
 * Updates one counter's total and best value and converts it to and from JSON.
 */
#include "vellum/user/ExtensionValue.h"

#include "vellum/common/SaturatingMath.h"
#include "vellum/storages/JsonField.h"

namespace Vellum::User {

bool ExtensionValue::RegisterNewParam(int value, BestIs bestIs) {
    Total = SaturatingAdd(Total, value);
    // Equality is no improvement: with Best 7 and Least, 5 returns true and 7 returns false.
    const bool better = bestIs == BestIs::Least ? value < Best : value > Best;
    if (better) Best = value;
    return better;
}

void to_json(nlohmann::ordered_json& json, const ExtensionValue& value) {
    json = nlohmann::ordered_json{{"Best", value.Best}, {"Total", value.Total}};
}

void from_json(const nlohmann::ordered_json& json, ExtensionValue& value) {
    Storages::RequireRecordObject(json, "ExtensionValue");
    // Reading into a copy keeps value unchanged when a later field throws.
    ExtensionValue read = value;
    Storages::ReadIfPresent(json, "Best", read.Best);
    Storages::ReadIfPresent(json, "Total", read.Total);
    value = read;
}

}  // namespace Vellum::User
