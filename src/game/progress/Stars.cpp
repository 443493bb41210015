/*
 * Remembers a star count per picture name and mirrors the whole table to one preference string.
 * Init parses that string into the table, and each EarnStar changes one entry and writes the full
 * table back. Init therefore has to run before the first EarnStar, or the save would replace the
 * stored entries with the new one alone.
 */
#include "game/progress/Stars.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/picture/StageMaker.h"
#include "game/util/SavedPrefs.h"

// The first call creates the table and registers, once, the reset that empties it.
Stars::Table& Stars::table() {
    static Table stars;
    static const engine::ProcessReset reset("Stars", [] { Clear(); });
    return stars;
}

bool& Stars::inited() {
    static bool value = false;
    static const engine::ProcessReset reset("Stars loaded", [] { value = false; });
    return value;
}

void Stars::Init() {
    if (inited()) return;
    // A missing string parses to an empty table and still counts as loaded.
    inited() = true;
    table() = Parse(engine::PlayerPrefs::GetString(std::string(Key), ""));
}

void Stars::EarnStar(int level, int starCount) {
    // Stars are filed under the picture's name, so they stay with the picture if its level number
    // changes.
    const std::string name = StageMaker::AnswerNameOfLevel(level);
    if (name.empty()) {
        engine::Log::Warning("Stars.EarnStar: no level pictures; stars of level " + std::to_string(level) +
                             " not recorded.");
        return;
    }
    EarnStar(name, starCount);
}

void Stars::EarnStar(const std::string& pictureName, int starCount) {
    Table& t = table();
    // A known picture keeps its place in the table, and a lower count replaces a higher one.
    auto it = std::find_if(t.begin(), t.end(), [&](const auto& e) { return e.first == pictureName; });
    if (it == t.end())
        t.emplace_back(pictureName, starCount);
    else
        it->second = starCount;
    Save();
}

void Stars::Save() { SavedPrefs::SetString(std::string(Key), Format(table())); }

int Stars::GetStarCount(const std::string& name) {
    for (const auto& [n, count] : table())
        if (n == name) return count;
    return 0;
}

// Touches memory only; the stored string stays as it is until the next Save.
void Stars::Clear() {
    table().clear();
    inited() = false;
}

// Bad entries are dropped one by one without losing the rest: "a:3,b:x,a:1" yields only a with 3,
// since x is no number and the second a is a repeat.
Stars::Table Stars::Parse(std::string_view text) {
    Table out;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view entry = text.substr(0, comma);
        // Moves on before the checks, so that a skipped entry cannot be read again forever.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);

        const std::size_t colon = entry.find(':');
        if (colon == 0 || colon == std::string_view::npos || entry.find(':', colon + 1) != std::string_view::npos)
            continue;
        const std::string_view name = entry.substr(0, colon), digits = entry.substr(colon + 1);
        int count = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
        // from_chars stops at the first character it cannot use, so "3x" would pass as 3 without
        // the end test. A leading minus is accepted.
        if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) continue;
        if (std::any_of(out.begin(), out.end(), [&](const auto& e) { return e.first == name; })) continue;
        out.emplace_back(std::string(name), count);
    }
    return out;
}

// Names are written unescaped, so they must hold neither "," nor ":" to come back through Parse.
std::string Stars::Format(const Table& table) {
    std::string out;
    for (const auto& [name, count] : table) {
        if (!out.empty()) out += ',';
        out += name + ':' + std::to_string(count);
    }
    return out;
}
