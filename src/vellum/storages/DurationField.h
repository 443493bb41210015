#pragma once
#include <nlohmann/json.hpp>

#include "vellum/common/GameTimeSpan.h"

namespace Vellum::Storages {

/// Reads json[name], a duration text such as "12h", into field when present; an absent field
/// keeps its value. Anything else throws DamagedRecordError, leaving field unchanged.
void ReadDurationIfPresent(const nlohmann::ordered_json& json, const char* name, GameTimeSpan& field);

}  // namespace Vellum::Storages
