#include "vellum/common/VellumVersion.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vellum {
namespace {

std::vector<std::string> SplitLower(std::string_view text) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == '.') {
            parts.emplace_back();
        } else {
            parts.back().push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        }
    }
    return parts;
}

/// A 32-bit integer with an optional sign and nothing else; false when the text is not one.
bool TryParseInt(std::string_view text, std::int32_t& out) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

/// The groups of "(?<n1>[0-9].*?)(?<s>[a-z].*?)(?<n2>[0-9]?)" at their first match: the lazy
/// groups make `s` exactly one letter and `n2` the digit right after it, if any. Scanned by hand so
/// a long or hostile text costs linear time and no recursion.
struct VersionPart {
    std::int32_t n1 = 0;
    char s = 0;
    std::int32_t n2 = 0;
};

bool TryMatch(const std::string& part, VersionPart& out) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto isLetter = [](char c) { return c >= 'a' && c <= 'z'; };
    // "." stops at a line feed, so a match lies inside one line: the line's first digit, then the
    // first letter after it. A line whose first digit has no letter after it has no match at all.
    std::size_t lineStart = 0;
    while (lineStart < part.size()) {
        std::size_t lineEnd = part.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = part.size();
        std::size_t start = lineStart;
        while (start < lineEnd && !isDigit(part[start])) ++start;
        std::size_t letter = start + 1;
        while (letter < lineEnd && !isLetter(part[letter])) ++letter;
        if (start < lineEnd && letter < lineEnd) {
            std::string_view n1(part.data() + start, letter - start);
            std::string_view n2;
            if (letter + 1 < lineEnd && isDigit(part[letter + 1])) n2 = std::string_view(part.data() + letter + 1, 1);
            if (!TryParseInt(n1, out.n1) || !TryParseInt(n2, out.n2)) return false;
            out.s = part[letter];
            return true;
        }
        lineStart = lineEnd + 1;
    }
    return false;
}

VersionPart MatchOrThrow(const std::string& part) {
    VersionPart parsed;
    if (!TryMatch(part, parsed))
        throw std::invalid_argument("VellumVersion.CompareEngineVersions: unsupported version part \"" + part + "\"");
    return parsed;
}

int Sign(std::int64_t difference) { return difference < 0 ? -1 : (difference > 0 ? 1 : 0); }

}  // namespace

int VellumVersion::CompareEngineVersions(std::string_view lhs, std::string_view rhs) {
    if (lhs.empty()) return 0;
    const auto left = SplitLower(lhs);
    const auto right = SplitLower(rhs);
    for (std::size_t i = 0; i < left.size(); ++i) {
        if (i >= right.size()) return 1;
        const std::string& l = left[i];
        const std::string& r = right[i];
        if (l == r) continue;
        std::int32_t li = 0, ri = 0;
        if (TryParseInt(l, li) && TryParseInt(r, ri)) {
            if (li != ri) return Sign(std::int64_t{li} - ri);
            continue;  // "01" and "1"
        }
        // Both sides are checked before comparing, so a bad part fails whatever the other holds.
        const VersionPart lp = MatchOrThrow(l);
        const VersionPart rp = MatchOrThrow(r);
        if (lp.n1 != rp.n1) return Sign(std::int64_t{lp.n1} - rp.n1);
        if (lp.s != rp.s) return lp.s < rp.s ? -1 : 1;
        if (lp.n2 != rp.n2) return Sign(std::int64_t{lp.n2} - rp.n2);
    }
    return 0;
}

int VellumVersion::CompareToCurrentEngineVersion(std::string_view target) {
    return CompareEngineVersions(EngineVersion, target);
}

}  // namespace Vellum
