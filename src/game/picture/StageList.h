#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// Which entry of an ordered picture or background list a level uses, and the play order file
/// (stages/order.txt) those pictures come from.
class StageList {
public:
    /// (level − 1) mod count for a 1-based level, always in [0, count); -1 when the list is empty.
    static int IndexOfLevel(int level, int count);

    /// Whether every one of `count` pictures has been cleared once: the highest cleared level has
    /// reached the last picture. False for an empty list.
    static bool AllPainted(int maxClearStageId, int count);

    /// The level that plays picture `index` (0-based) in the round of the list that `level` is in:
    /// levels 1 … count are the first round, count + 1 … 2 · count the second. So a replay chosen
    /// after the last picture keeps the level number counting instead of going back to level 1.
    /// A level below 1 is in the first round; a round whose levels would pass the largest int, in
    /// the round before. 0 for an empty list.
    static int LevelOfPicture(int index, int level, int count);

    /// Whether name can only mean a file directly in the stages folder: not empty, not "." or
    /// "..", no '/' or '\\' (so neither absolute nor climbing out), no control character.
    static bool IsPlainName(std::string_view name);

    /// Called with the 1-based line number and the trimmed text of an order line that is skipped.
    using BadLine = std::function<void(int line, std::string_view name)>;

    /// The picture names of an order file in play order: one per line, blanks around a name
    /// ignored, blank lines skipped. A line that is not IsPlainName is skipped and given to
    /// onBadLine (when set); the lines after it still count.
    static std::vector<std::string> ParseOrder(std::string_view text, const BadLine& onBadLine);
};
