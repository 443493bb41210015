/*
 * Counts stars with strict comparisons: exactly 0.25 gives two, exactly 0.5 one.
 */
#include "game/level/GameScore.h"

int GameScore::StarCount(float totalColorDifference) {
    return 1 + (totalColorDifference < 0.5f ? 1 : 0) + (totalColorDifference < 0.25f ? 1 : 0);
}
