#pragma once
#include <nlohmann/json.hpp>

namespace Vellum::Storages {

/// Reads json[name] into field when present; an absent field keeps its value, so records read
/// from older or partial texts keep their declared defaults.
template <class Json, class T>
void ReadIfPresent(const Json& json, const char* name, T& field) {
    if (auto it = json.find(name); it != json.end()) it->get_to(field);
}

}  // namespace Vellum::Storages
