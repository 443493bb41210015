/*
 * Turns recorded items into JSON lines and brings the SDK's parameter shapes into the one typed
 * list those items carry. Each value is written with its type name beside it, so an int32 and an
 * int64 of equal value stay distinct in the text. ToTyped runs when an item is built, ToJsonLine
 * when it is written.
 */
#include "platform/analytics/RecordItem.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <type_traits>
#include <variant>

#include <nlohmann/json.hpp>

namespace platform::analytics {
namespace {

using Json = nlohmann::ordered_json;

// The names stand in the order of the variant's alternatives; a change to TypedValue must be
// matched here, or values get the wrong type name.
const char* TypeName(const TypedValue& value) {
    static constexpr const char* names[] = {"bool", "int32", "int64", "float", "double", "string"};
    return names[value.index()];
}

Json ValueJson(const TypedValue& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using V = std::decay_t<decltype(v)>;
            // Only the value becomes text: a float NaN is still written with type "float", so a
            // reader must expect a string there.
            if constexpr (std::is_floating_point_v<V>) {
                // JSON has no NaN or infinity: the text keeps what the service was given readable.
                if (!std::isfinite(v)) return Json(std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity"));
            }
            return Json(v);
        },
        value);
}

}  // namespace

std::string UtcTimestamp(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto ms = time_point_cast<milliseconds>(time);
    auto seconds = system_clock::to_time_t(time_point_cast<std::chrono::seconds>(ms));
    long millis = static_cast<long>((ms.time_since_epoch() % 1000ms).count());
    // Both casts round towards zero, so times before 1970 leave a negative remainder. One
    // millisecond before the epoch gives seconds 0 and millis -1, corrected to -1 and 999:
    // 1969-12-31T23:59:59.999Z.
    if (millis < 0) millis += 1000, seconds -= 1;
    std::tm utc{};
    // The reentrant form fills a local struct, so threads can format times at once.
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return text;
}

std::string ToJsonLine(const RecordItem& item) {
    Json params = Json::object();
    for (const auto& [name, value] : item.params) {
        Json typed = {{"type", TypeName(value)}, {"value", ValueJson(value)}};
        // A repeated name is rare but real (the framework passes what callers give): keep every value.
        auto found = params.find(name);
        if (found == params.end()) {
            params[name] = std::move(typed);
        } else {
            // A single value is an object, so an array here means that the name has already
            // repeated. Three values under one name go from o1 to [o1,o2] to [o1,o2,o3], in the
            // place of the first.
            if (!found->is_array()) *found = Json::array({*found});
            found->push_back(std::move(typed));
        }
    }
    // The ordered JSON type keeps the keys in this order; a plain nlohmann::json would sort them.
    Json line = {{"time", UtcTimestamp(item.time)}, {"kind", item.kind}, {"name", item.name}, {"params", params}};
    // Invalid UTF-8 from a caller is replaced, never a reason to lose the line.
    return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

TypedParams ToTyped(const Vellum::Analytics::Sdk::ServiceParams& params) {
    TypedParams out;
    out.reserve(params.size());
    // The visit unwraps the service's own variant and rebuilds a TypedValue from what it holds.
    for (const auto& p : params)
        out.push_back({p.name, std::visit([](const auto& v) { return TypedValue(v); }, p.value)});
    return out;
}

TypedParams ToTyped(const Vellum::Analytics::Sdk::TextParams& params) {
    TypedParams out;
    out.reserve(params.size());
    for (const auto& p : params) out.push_back({p.name, TypedValue(p.value)});
    return out;
}

// A map yields its entries sorted by name and without repeats, so the caller's order is not kept.
TypedParams ToTyped(const std::map<std::string, TypedValue>& params) {
    TypedParams out;
    out.reserve(params.size());
    for (const auto& [name, value] : params) out.push_back({name, value});
    return out;
}

TypedParams ToTyped(const std::map<std::string, std::string>& params) {
    TypedParams out;
    out.reserve(params.size());
    for (const auto& [name, value] : params) out.push_back({name, TypedValue(value)});
    return out;
}

}  // namespace platform::analytics
