#pragma once

/// How a finished level's colour difference becomes stars (shared by the game and the level tool).
class GameScore {
public:
    /// 1 + (d < 0.5) + (d < 0.25): below 0.25 three stars, below 0.5 two, else one (a failure).
    static int StarCount(float totalColorDifference);
    /// Two or three stars clear the level.
    static bool IsClear(int starCount) { return starCount >= 2; }
};
