#include "app/KeyShots.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>

namespace app {

namespace {

constexpr std::string_view kPrefix = "shot-";
constexpr std::string_view kSuffix = ".png";

// The number of a file the key wrote ("shot-042.png" -> 42; past 999 it has more digits), else 0.
int ShotNumber(std::string_view name) {
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) || !name.ends_with(kSuffix))
        return 0;
    const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return ec == std::errc() && end == digits.data() + digits.size() ? n : 0;
}

}  // namespace

int NextKeyShotNumber(const std::string& dir) {
    int highest = 0;
    std::error_code ec;
    // A folder that cannot be read leaves the numbering at its start; the save reports the folder.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        highest = std::max(highest, ShotNumber(it->path().filename().string()));
    // A number at the top of int's range cannot be followed: the shots then start over.
    return highest < std::numeric_limits<int>::max() ? highest + 1 : 1;
}

}  // namespace app
