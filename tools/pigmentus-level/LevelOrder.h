#pragma once
#include <string>
#include <vector>

/// A play order for level pictures by difficulty score: the scores rise level by level, and every
/// few levels one clearly easier picture lets the player breathe.
class LevelOrder {
public:
    /// Every how many levels a breather comes (levels 7, 14, 21, …).
    static constexpr int BreatherEvery = 7;

    struct Picture {
        std::string name;
        double score = 0.0;
    };
    struct Level {
        std::string name;
        double score = 0.0;
        bool breather = false;
    };

    /// The pictures in suggested play order. `first` (when among them) stays level 1: the first
    /// picture carries the mixing tutorial. The others rise by (score, name); level k · BreatherEvery
    /// (but never the last level) takes the picture ranked about half way to it, which leaves the
    /// curve. The result depends only on the names and scores, not on the order given.
    static std::vector<Level> Suggest(std::vector<Picture> pictures, const std::string& first);
};
