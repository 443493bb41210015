/*
 * Does the arithmetic that wraps an endless level number around a finite list, and parses the play
 * order text. The functions keep no state; an empty list has its own result in each, so no
 * division by zero occurs.
 */
#include "game/picture/StageList.h"

#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

int StageList::IndexOfLevel(int level, int count) {
    if (count <= 0) return -1;
    // In 64 bits: level - 1 of the smallest int would overflow.
    const int i = static_cast<int>((static_cast<long long>(level) - 1) % count);
    // The remainder takes the sign of level - 1: with 5 entries, level 7 gives 1, while level 0
    // gives -1 and wraps to 4.
    return i < 0 ? i + count : i;
}

bool StageList::AllPainted(int maxClearStageId, int count) { return count > 0 && maxClearStageId >= count; }

int StageList::LevelOfPicture(int index, int level, int count) {
    if (count <= 0) return 0;
    // Whole rounds before this level: level 7 of 5 pictures is in round 1, so index 1 gives 5 + 1
    // + 1 = 7.
    const long long round = level < 1 ? 0 : (static_cast<long long>(level) - 1) / count;
    long long chosen = round * count + index + 1;
    if (chosen > std::numeric_limits<int>::max()) chosen -= count;
    return static_cast<int>(chosen);
}

bool StageList::IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        // Where char is signed, UTF-8 bytes are negative and would pass for control characters
        // without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

std::vector<std::string> StageList::ParseOrder(std::string_view text, const BadLine& onBadLine) {
    std::vector<std::string> names;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before the blank test, so reported numbers match the file.
        ++lineNumber;
        if (line.empty()) continue;
        if (IsPlainName(line))
            names.emplace_back(line);
        else if (onBadLine)
            onBadLine(lineNumber, line);
    }
    return names;
}
