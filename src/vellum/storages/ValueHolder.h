#pragma once
#include <utility>

#include <nlohmann/json.hpp>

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

/// An absent "value" keeps the holder's current value.
template <class Json, class T>
void from_json(const Json& json, ValueHolder<T>& holder) {
    if (auto it = json.find("value"); it != json.end()) it->get_to(holder.value);
}

}  // namespace Vellum::Storages
