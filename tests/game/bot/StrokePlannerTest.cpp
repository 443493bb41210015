#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/bot/StrokePlanner.h"

namespace {

constexpr int kStep = 16;

// A grid picture drawn in text: one character per grid point, rows top to bottom as y grows.
struct GridPicture {
    std::vector<std::string> rows;
    std::vector<KV> PointsOf(char c) const {
        std::vector<KV> out;
        for (std::size_t y = 0; y < rows.size(); ++y)
            for (std::size_t x = 0; x < rows[y].size(); ++x)
                if (rows[y][x] == c) out.emplace_back(static_cast<int>(x) * kStep, static_cast<int>(y) * kStep);
        return out;
    }
};

// Every pixel a stroke's working point passes lies on a straight grid line between two points of
// its colour, and the corners are points of its colour: its paint (under one grid step across)
// can then never reach a point of another colour.
void ExpectStaysOnColor(const StrokePlanner::Stroke& stroke, const std::set<std::pair<int, int>>& own) {
    for (const KV& p : stroke) EXPECT_TRUE(own.count({p.Key, p.Value})) << p.Key << "," << p.Value;
    for (std::size_t i = 1; i < stroke.size(); ++i) {
        const KV a = stroke[i - 1], b = stroke[i];
        ASSERT_TRUE(a.Key == b.Key || a.Value == b.Value) << "diagonal segment";
        const int dx = (b.Key > a.Key) - (b.Key < a.Key), dy = (b.Value > a.Value) - (b.Value < a.Value);
        for (KV q = a; !(q == b); q = KV(q.Key + dx * kStep, q.Value + dy * kStep))
            EXPECT_TRUE(own.count({q.Key, q.Value})) << "passes " << q.Key << "," << q.Value;
    }
}

TEST(StrokePlanner, StrokesCoverEveryPointAndStayOnTheirColour) {
    const GridPicture picture{{
        "aaab.",
        "abab.",
        "aaabb",
        "..a..",
        "b.a.b",
    }};
    for (char color : {'a', 'b'}) {
        SCOPED_TRACE(std::string(1, color));
        const std::vector<KV> points = picture.PointsOf(color);
        std::set<std::pair<int, int>> own;
        for (const KV& p : points) own.insert({p.Key, p.Value});
        std::set<std::pair<int, int>> covered;
        for (const auto& stroke : StrokePlanner::Plan(points, kStep)) {
            ExpectStaysOnColor(stroke, own);
            for (std::size_t i = 0; i < stroke.size(); ++i) {
                covered.insert({stroke[i].Key, stroke[i].Value});
                if (i == 0) continue;
                const KV a = stroke[i - 1], b = stroke[i];
                const int dx = (b.Key > a.Key) - (b.Key < a.Key), dy = (b.Value > a.Value) - (b.Value < a.Value);
                for (KV q = a; !(q == b); q = KV(q.Key + dx * kStep, q.Value + dy * kStep))
                    covered.insert({q.Key, q.Value});
            }
        }
        EXPECT_EQ(covered, own);
    }
    // 'b' has four separate parts: the column at x = 3 with its tail, and three lone points.
    EXPECT_EQ(StrokePlanner::Plan(picture.PointsOf('b'), kStep).size(), 4u);
}

TEST(StrokePlanner, StraightRunsAreOneSegmentAndAnyCornerCanBegin) {
    const GridPicture picture{{"aaaa", "a...", "a..."}};
    const std::vector<KV> points = picture.PointsOf('a');
    const auto strokes = StrokePlanner::Plan(points, kStep);
    ASSERT_EQ(strokes.size(), 1u);
    const StrokePlanner::Stroke& s = strokes.front();
    // Out along the row and back, down the column and back: five corners, closed.
    ASSERT_EQ(s.size(), 5u);
    EXPECT_TRUE(s.front() == s.back());
    std::set<std::pair<int, int>> own;
    for (const KV& p : points) own.insert({p.Key, p.Value});
    for (std::size_t start = 0; start < s.size(); ++start) {
        const auto rotated = StrokePlanner::StartingAt(s, start);
        EXPECT_TRUE(rotated.front() == s[start]);
        EXPECT_TRUE(rotated.back() == s[start]);
        ExpectStaysOnColor(rotated, own);
        std::set<std::pair<int, int>> corners;
        for (const KV& p : rotated) corners.insert({p.Key, p.Value});
        for (const KV& p : s) EXPECT_TRUE(corners.count({p.Key, p.Value}));
    }
}

}  // namespace
