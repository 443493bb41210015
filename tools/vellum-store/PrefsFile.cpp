/*
 * Decodes a preference file from bytes already in memory. ParseCappedJson builds the document,
 * DecodePrefsFile checks the outer layout, and EntryText turns each entry into text. A wrong outer
 * layout refuses the whole file, while a bad entry only adds its key to malformedKeys.
 */
#include "PrefsFile.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "CappedJson.h"

namespace vellum_store {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kFormat = 1;

std::string FloatText(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

// The same acceptance as the engine's loader: an entry it would drop is malformed here.
std::optional<std::string> EntryText(const Json& e) {
    if (!e.is_object() || !e.contains("type") || !e.contains("value") || !e["type"].is_string()) return std::nullopt;
    const std::string& type = e["type"].get_ref<const std::string&>();
    const Json& v = e["value"];
    // A number written with a fraction, such as 1.0, is not an integer to the parser, so an "int"
    // entry holding it is malformed.
    if (type == "int" && v.is_number_integer()) {
        // Positive numbers parse as unsigned: read them as such, so a huge one cannot wrap into range.
        if (v.is_number_unsigned()) {
            const auto u = v.get<unsigned long long>();
            // 2147483647 passes and 2147483648 is refused.
            if (u > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return std::nullopt;
            return std::to_string(u);
        }
        const auto wide = v.get<long long>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return std::nullopt;
        return std::to_string(wide);
    }
    if (type == "float") {
        if (v.is_number()) return FloatText(static_cast<float>(v.get<double>()));
        if (v.is_string()) {
            // JSON has no number for NaN or infinity, so these three strings stand for them;
            // another string under "float" is malformed.
            const std::string& s = v.get_ref<const std::string&>();
            if (s == "nan" || s == "inf" || s == "-inf") return s;
        }
        return std::nullopt;
    }
    if (type == "string" && v.is_string()) return v.get<std::string>();
    return std::nullopt;
}

}  // namespace

std::optional<PrefsFileContent> DecodePrefsFile(std::string_view bytes, std::string* why) {
    auto document = ParseCappedJson(bytes, why);
    if (!document) return std::nullopt;
    if (!document->is_object() || !document->contains("entries") || !(*document)["entries"].is_object()) {
        *why = "is not a preference file (no \"entries\" object)";
        return std::nullopt;
    }
    // A missing "format" is accepted. One that is present must equal the number, so the string "1"
    // is refused.
    if (document->contains("format") && (*document)["format"] != kFormat) {
        *why = "has a format this tool does not know";
        return std::nullopt;
    }
    PrefsFileContent content;
    for (const auto& [key, entry] : (*document)["entries"].items()) {
        if (auto text = EntryText(entry))
            content.entries[key] = std::move(*text);
        else
            content.malformedKeys.push_back(key);
    }
    return content;
}

}  // namespace vellum_store
