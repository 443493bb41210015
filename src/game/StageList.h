#pragma once

/// Which entry of an ordered picture or background list a level uses.
class StageList {
public:
    /// (level − 1) mod count for a 1-based level, always in [0, count); -1 when the list is empty.
    static int IndexOfLevel(int level, int count);
};
