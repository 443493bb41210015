/*
 * Reads and writes two JSON shapes: the fetched document with its "entries" object, and the saved
 * layers file with a format number, two objects of the same kind and an optional fetch time. Both
 * readers share one size check and parse, then check the members they use, so malformed input
 * gives an empty optional and a reason. Unknown members are ignored.
 */
#include "platform/remote_config/RemoteConfigDocument.h"

#include <nlohmann/json.hpp>

namespace platform::remote_config {
namespace {

constexpr int LayersFormat = 1;

// The result is always false, so a bool function can note the reason and return in one statement;
// callers that return an optional ignore it.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// An object of text values only: the service keeps every value as text.
bool ReadEntries(const nlohmann::json& json, const char* name, Entries& out, std::string* error) {
    auto it = json.find(name);
    if (it == json.end() || !it->is_object()) return Fail(error, std::string("no \"") + name + "\" object");
    // Filled aside and moved out at the end, so the caller's entries stay unchanged when a later
    // value is refused.
    Entries entries;
    for (const auto& [key, value] : it->items()) {
        // Nothing is converted: "1" in quotes passes, while a bare 1 or true rejects the whole
        // object.
        if (!value.is_string()) return Fail(error, "the value of \"" + key + "\" is not text");
        entries[key] = value.get<std::string>();
    }
    out = std::move(entries);
    return true;
}

std::optional<nlohmann::json> ParseObject(std::string_view bytes, std::string* error) {
    // Checked before parsing, so oversized text costs no parse; exactly MaxDocumentBytes is still
    // accepted.
    if (bytes.size() > MaxDocumentBytes) {
        Fail(error, "larger than " + std::to_string(MaxDocumentBytes) + " bytes");
        return std::nullopt;
    }
    // No exceptions, so arbitrary bytes (invalid UTF-8 included) only ever give "discarded".
    nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Fail(error, "not a JSON object");
        return std::nullopt;
    }
    return json;
}

}  // namespace

std::optional<Entries> ParseRemoteConfigDocument(std::string_view bytes, std::string* error) {
    auto json = ParseObject(bytes, error);
    if (!json) return std::nullopt;
    Entries entries;
    if (!ReadEntries(*json, "entries", entries, error)) return std::nullopt;
    return entries;
}

std::string SerializeLayers(const PersistedLayers& layers) {
    nlohmann::json json = nlohmann::json::object();
    json["format"] = LayersFormat;
    json["fetched"] = layers.fetched;
    json["active"] = layers.active;
    // Left out when there is no fetch time, which ParseLayers reads back as none; a stored 0 would
    // be a real time.
    if (layers.lastFetchUtcTicks) json["lastFetchUtcTicks"] = *layers.lastFetchUtcTicks;
    // Replacement characters instead of an exception for text that is not UTF-8.
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<PersistedLayers> ParseLayers(std::string_view bytes, std::string* error) {
    auto json = ParseObject(bytes, error);
    if (!json) return std::nullopt;
    auto format = json->find("format");
    // The type is tested before the value is read, so "1" in quotes and 1.0 are both refused.
    if (format == json->end() || !format->is_number_integer() || format->get<std::int64_t>() != LayersFormat) {
        Fail(error, "not format " + std::to_string(LayersFormat));
        return std::nullopt;
    }
    PersistedLayers layers;
    // Both objects must be there, though either may be an empty {}. The first one that fails
    // supplies the reason.
    if (!ReadEntries(*json, "fetched", layers.fetched, error) || !ReadEntries(*json, "active", layers.active, error))
        return std::nullopt;
    if (auto ticks = json->find("lastFetchUtcTicks"); ticks != json->end()) {
        // Ticks count from 0001-01-01; a negative or non-integer time was not written by us.
        if (!ticks->is_number_integer() || ticks->get<std::int64_t>() < 0) {
            Fail(error, "lastFetchUtcTicks is not a time");
            return std::nullopt;
        }
        layers.lastFetchUtcTicks = ticks->get<std::int64_t>();
    }
    return layers;
}

}  // namespace platform::remote_config
