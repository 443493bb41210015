/*
 * Turns version text into numeric parts and back. TryParse does all the checking; Parse only turns
 * its nullopt into an exception.
 */
#include "vellum/common/Version.h"

#include <charconv>
#include <stdexcept>
#include <vector>

namespace Vellum {

std::optional<Version> Version::TryParse(std::string_view text) {
    std::vector<int> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        int value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars accepts a minus sign, hence the test for negatives; comparing end rejects
        // leftovers such as the "b" of "3b". The empty part after a trailing dot fails here too,
        // so "1.2." is refused.
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
        parts.push_back(value);
        if (parts.size() > 4) return std::nullopt;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2) return std::nullopt;
    Version v{parts[0], parts[1]};
    if (parts.size() > 2) v.build = parts[2];
    if (parts.size() > 3) v.revision = parts[3];
    return v;
}

Version Version::Parse(std::string_view text) {
    auto v = TryParse(text);
    if (!v) throw std::invalid_argument("Version.Parse: \"" + std::string(text) + "\" is not a version");
    return *v;
}

std::string Version::ToString() const {
    std::string s = std::to_string(major) + "." + std::to_string(minor);
    if (build >= 0) s += "." + std::to_string(build);
    // A revision without a build is left out, since it would otherwise read back as the build.
    if (build >= 0 && revision >= 0) s += "." + std::to_string(revision);
    return s;
}

}  // namespace Vellum
