#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The process-wide table of stars last earned per picture, kept in the preference string
/// "StarStats" as name:count entries joined by ",".
class Stars {
public:
    static constexpr std::string_view Key = "StarStats";
    using Table = std::vector<std::pair<std::string, int>>;

    /// Loads the table once per process; later calls do nothing.
    static void Init();
    /// Records starCount for the picture that `level` (1-based) plays, replacing any earlier
    /// value, and saves.
    static void EarnStar(int level, int starCount);
    /// Records starCount for a picture by name and saves.
    static void EarnStar(const std::string& pictureName, int starCount);
    /// Writes the stored form under Key, to disk at once.
    static void Save();
    /// The recorded stars of a picture, 0 if none.
    static int GetStarCount(const std::string& name);
    /// Empties the table; the next Init loads afresh from (by then reset) storage.
    static void Clear();

    /// The entries of a stored text in order. Entries without a single ":", with an empty name,
    /// with a count that is not a whole decimal number, or repeating an earlier name are skipped.
    static Table Parse(std::string_view text);
    /// The stored form of a table.
    static std::string Format(const Table& table);

    static const Table& stars() { return table(); }

private:
    static Table& table();
    static bool& inited();
};
