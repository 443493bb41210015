#include "game/StageList.h"

int StageList::IndexOfLevel(int level, int count) {
    if (count <= 0) return -1;
    const int i = (level - 1) % count;
    return i < 0 ? i + count : i;
}
