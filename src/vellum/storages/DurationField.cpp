/*
 * Reads an optional duration from a JSON record, parsing into a temporary first so that text that
 * does not parse cannot leave the caller's field half changed.
 */
#include "vellum/storages/DurationField.h"

#include <string>

#include "vellum/storages/JsonField.h"

namespace Vellum::Storages {

void ReadDurationIfPresent(const nlohmann::ordered_json& json, const char* name, GameTimeSpan& field) {
    auto it = json.find(name);
    if (it == json.end()) return;
    GameTimeSpan parsed;
    if (!it->is_string() || !GameTimeSpan::TryParse(it->get<std::string>(), parsed))
        throw DamagedRecordError(std::string(name) + " is not a duration text such as \"12h\"");
    field = parsed;
}

}  // namespace Vellum::Storages
