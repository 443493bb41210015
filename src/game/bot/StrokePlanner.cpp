#include "game/bot/StrokePlanner.h"

#include <set>
#include <utility>

namespace {

using Cell = std::pair<int, int>;

// A walk of the tree found by depth-first search: down every edge and back, so the stroke is one
// unbroken drag that ends where it began.
void Walk(const Cell& at, const std::set<Cell>& all, std::set<Cell>& seen, int step, std::vector<KV>& out) {
    const int dirs[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (const auto& d : dirs) {
        const Cell next{at.first + d[0] * step, at.second + d[1] * step};
        if (!all.count(next) || seen.count(next)) continue;
        seen.insert(next);
        out.emplace_back(next.first, next.second);
        Walk(next, all, seen, step, out);
        out.emplace_back(at.first, at.second);
    }
}

int Sign(int v) { return (v > 0) - (v < 0); }

StrokePlanner::Stroke MergeStraightRuns(const std::vector<KV>& walk) {
    StrokePlanner::Stroke out;
    for (const KV& p : walk) {
        if (out.size() >= 2) {
            const KV& a = out[out.size() - 2];
            const KV& b = out.back();
            const bool straight =
                Sign(b.Key - a.Key) == Sign(p.Key - b.Key) && Sign(b.Value - a.Value) == Sign(p.Value - b.Value);
            if (straight) {
                out.back() = p;
                continue;
            }
        }
        out.push_back(p);
    }
    return out;
}

}  // namespace

std::vector<StrokePlanner::Stroke> StrokePlanner::Plan(const std::vector<KV>& points, int step) {
    std::set<Cell> all;
    for (const KV& p : points) all.insert({p.Key, p.Value});
    std::set<Cell> seen;
    std::vector<Stroke> strokes;
    for (const KV& p : points) {
        const Cell c{p.Key, p.Value};
        if (seen.count(c)) continue;
        seen.insert(c);
        std::vector<KV> walk{KV(p.Key, p.Value)};
        Walk(c, all, seen, step, walk);
        strokes.push_back(MergeStraightRuns(walk));
    }
    return strokes;
}

StrokePlanner::Stroke StrokePlanner::StartingAt(const Stroke& stroke, std::size_t start) {
    if (stroke.size() < 2 || start == 0 || start >= stroke.size()) return stroke;
    // The walk is closed (it ends at its first point): rotate it, dropping the repeated end.
    std::vector<KV> walk(stroke.begin() + static_cast<long>(start), stroke.end());
    walk.insert(walk.end(), stroke.begin() + 1, stroke.begin() + static_cast<long>(start) + 1);
    return MergeStraightRuns(walk);
}
