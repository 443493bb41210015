#pragma once
#include <utility>

#include <nlohmann/json.hpp>

#include "vellum/storages/JsonField.h"

namespace Vellum::Storages {

/// A record around one value, for storing a lone value as an object.
template <class T>
struct ValueHolder {
    T value{};

    ValueHolder() = default;
    explicit ValueHolder(T value) : value(std::move(value)) {}
};

template <class Json, class T>
void to_json(Json& json, const ValueHolder<T>& holder) {
    json = Json::object();
    json["value"] = holder.value;
}

/// An absent "value" keeps the holder's current value; one that does not fit T throws
/// DamagedRecordError.
template <class Json, class T>
void from_json(const Json& json, ValueHolder<T>& holder) {
    RequireRecordObject(json, "ValueHolder");
    ReadIfPresent(json, "value", holder.value);
}

}  // namespace Vellum::Storages
