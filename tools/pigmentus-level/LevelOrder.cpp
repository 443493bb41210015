#include "LevelOrder.h"

#include <algorithm>
#include <set>

std::vector<LevelOrder::Level> LevelOrder::Suggest(std::vector<Picture> pictures, const std::string& first) {
    std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
        return a.score != b.score ? a.score < b.score : a.name < b.name;
    });
    std::vector<Level> out;
    const auto pinned =
        std::find_if(pictures.begin(), pictures.end(), [&](const Picture& p) { return p.name == first; });
    if (pinned != pictures.end()) {
        out.push_back({pinned->name, pinned->score, false});
        pictures.erase(pinned);
    }
    const std::size_t total = out.size() + pictures.size();

    // A breather for level L is the picture ranked (L − 1) / 2 among the rest: the curve around L
    // has reached about rank L, so it is markedly easier, and no two slots share one.
    std::set<std::size_t> breatherRanks;
    std::vector<std::size_t> breatherOfSlot(total + 1, pictures.size());
    for (std::size_t level = BreatherEvery; level < total; level += BreatherEvery) {
        const std::size_t rank = (level - 1) / 2;
        if (rank >= pictures.size() || !breatherRanks.insert(rank).second) continue;
        breatherOfSlot[level] = rank;
    }
    std::size_t next = 0;  // the next rank of the curve
    for (std::size_t level = out.size() + 1; level <= total; ++level) {
        if (breatherOfSlot[level] < pictures.size()) {
            const Picture& p = pictures[breatherOfSlot[level]];
            out.push_back({p.name, p.score, true});
            continue;
        }
        while (breatherRanks.count(next)) ++next;
        out.push_back({pictures[next].name, pictures[next].score, false});
        ++next;
    }
    return out;
}
