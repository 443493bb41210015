#include "engine/prefs/PreferenceFile.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using json = nlohmann::ordered_json;

// File layout: {"format": 1, "entries": {"key": {"type": "int"|"float"|"string", "value": ...}}}.
// The type travels with each entry so an int stays an int and a float a float across a reload.
constexpr int kFormat = 1;

std::string FloatText(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

json EncodeFloat(float f) {
    // JSON has no NaN or infinity; those travel as text.
    if (std::isfinite(f)) return static_cast<double>(f);
    return FloatText(f);
}

std::optional<float> DecodeFloat(const json& v) {
    if (v.is_number()) {
        const double d = v.get<double>();
        // A finite number beyond float's range is not one we wrote (and converting it is undefined).
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
            return std::nullopt;
        return static_cast<float>(d);
    }
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (s == "inf") return std::numeric_limits<float>::infinity();
        if (s == "-inf") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

std::optional<int> DecodeInt(const json& v) {
    // Unsigned first: reading a number above the signed range as signed would wrap it into range.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (v.is_number_integer()) {
        const auto wide = v.get<std::int64_t>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(wide);
    }
    return std::nullopt;
}

std::optional<PreferenceValue> DecodeEntry(const json& e) {
    if (!e.is_object()) return std::nullopt;
    auto type = e.find("type");
    auto value = e.find("value");
    if (type == e.end() || value == e.end() || !type->is_string()) return std::nullopt;
    const std::string& name = type->get_ref<const std::string&>();
    if (name == "int") {
        if (auto i = DecodeInt(*value)) return PreferenceValue(*i);
    } else if (name == "float") {
        if (auto f = DecodeFloat(*value)) return PreferenceValue(*f);
    } else if (name == "string" && value->is_string()) {
        return PreferenceValue(value->get<std::string>());
    }
    return std::nullopt;
}

PreferenceDecode Damaged(const char* reason) {
    PreferenceDecode d;
    d.outcome = PreferenceDecode::Outcome::Damaged;
    d.reason = reason;
    return d;
}

}  // namespace

PreferenceDecode DecodePreferences(std::string_view bytes) {
    try {
        json doc = json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
        if (doc.is_discarded()) return Damaged("not JSON (malformed or truncated)");
        if (!doc.is_object()) return Damaged("not a JSON object");
        auto entries = doc.find("entries");
        if (entries == doc.end() || !entries->is_object()) return Damaged("no \"entries\" object");
        PreferenceDecode out;
        out.outcome = PreferenceDecode::Outcome::Ok;
        for (const auto& [key, e] : entries->items()) {
            if (auto value = DecodeEntry(e))
                out.entries[key] = std::move(*value);
            else
                out.droppedKeys.push_back(key);
        }
        return out;
    } catch (const std::bad_alloc&) {
        PreferenceDecode d;
        d.outcome = PreferenceDecode::Outcome::OutOfMemory;
        d.reason = "out of memory";
        return d;
    } catch (const std::exception&) {
        // The parser reports through is_discarded; anything else it throws is a document it refuses.
        return Damaged("refused by the JSON parser");
    }
}

std::string EncodePreferences(const PreferenceEntries& entries) {
    json doc;
    doc["format"] = kFormat;
    json& out = doc["entries"] = json::object();
    for (const auto& [key, value] : entries) {
        json e;
        if (const int* i = std::get_if<int>(&value)) {
            e["type"] = "int";
            e["value"] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            e["type"] = "float";
            e["value"] = EncodeFloat(*f);
        } else {
            e["type"] = "string";
            e["value"] = std::get<std::string>(value);
        }
        out[key] = std::move(e);
    }
    // Replace invalid UTF-8 rather than throw: a bad string must not make the whole store unsavable.
    return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string PreferenceText(const PreferenceValue& value) {
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) return FloatText(*f);
    return std::get<std::string>(value);
}

}  // namespace engine
