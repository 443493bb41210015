#include "game/StageList.h"

int StageList::IndexOfLevel(int level, int count) {
    if (count <= 0) return -1;
    // In 64 bits: level - 1 of the smallest int would overflow.
    const int i = static_cast<int>((static_cast<long long>(level) - 1) % count);
    return i < 0 ? i + count : i;
}
