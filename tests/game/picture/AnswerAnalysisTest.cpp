/*
 * Checks how an answer picture is broken down and how a canvas is scored against it. SetAnswer
 * sorts pixels into line, mask and answer points on a 16-pixel grid, and groups the points by
 * colour. CalcMatchRate then reads the canvas at each point's half-turned position to get the
 * painted share and the colour differences. Scores therefore depend on the answer set before them,
 * and the tests keep to that order. The last tests cover nearest-colour lookup, refused sizes and
 * the index and hash helpers.
 */
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "game/PictureFixture.h"
#include "game/picture/AnswerAnalysis.h"
#include "game/util/ColorExtention.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::ToColor;
using pigtest::Picture;
constexpr Color32 kClear32{0, 0, 0, 0};
// Differences are summed in float over up to a few hundred points.
constexpr float kSumTolerance = 1e-5f;

bool HasColor(const AnswerAnalysis& a, Color32 c) {
    for (const AnswerColor& ac : a.Colors())
        if (ac.color == ToColor(c)) return true;
    return false;
}

// The score expected of an unpainted canvas. It uses the analysis's own formula, so tests built on
// it check the averaging, not the formula.
float DiffFromWhite(Color32 c) { return AnswerAnalysis::GetColorDifference(Color::white(), ToColor(c)); }

TEST(AnswerAnalysisRareColors, ColorNeedsFiveGridPoints) {
    struct Case {
        int points;
        bool kept;
    };
    // Four points fall short and a fifth keeps the colour.
    for (Case c : std::vector<Case>{{1, false}, {4, false}, {5, true}, {12, true}}) {
        Picture p;
        p.Fill(256, 0, 512, 512, pigtest::kPink);
        p.GridPoints(32, 64, c.points, pigtest::kTeal);
        AnswerAnalysis a;
        a.SetAnswer(p.image);
        EXPECT_EQ(HasColor(a, pigtest::kTeal), c.kept) << c.points << " points";
        // Fill stops before its end coordinates, so pink covers x = 256 … 511: 16 grid columns of
        // 32 rows, 512 points. Points of a dropped colour must leave the point list too, not just
        // the colour list.
        const int pinkPoints = 16 * 32;
        EXPECT_EQ(static_cast<int>(a.Points().size()), pinkPoints + (c.kept ? c.points : 0)) << c.points;
        EXPECT_TRUE(HasColor(a, pigtest::kPink));
    }
}

// One kind of pixel on six grid points: whether it is scored, and what lands in line and mask.
TEST(AnswerAnalysisPixelClasses, GridPixelsBySortOfPixel) {
    struct Case {
        const char* what;
        Color32 pixel;
        bool answerPoint;
        bool maskWhite;
        bool inLine;
    };
    // The cut-offs fall between two bytes: dark is under 0.3 (76/255 = 0.298, 77/255 = 0.302),
    // opaque starts at 0.5 (127/255 = 0.498, 128/255 = 0.502) and near white is over 0.85 (216/255
    // = 0.847). Dark and near white need all three channels to qualify. The mask follows alpha
    // alone, so a faint outline lands in both line and mask, while opaque near white lands in
    // neither.
    const std::vector<Case> cases = {
        {"opaque fill", {255, 128, 0, 255}, true, false, false},
        {"alpha 128/255 is opaque", {255, 128, 0, 128}, true, false, false},
        {"alpha 127/255 is transparent", {255, 128, 0, 127}, false, true, false},
        {"outline keeps its own alpha", {26, 26, 26, 200}, false, false, true},
        {"transparent outline", {26, 26, 26, 40}, false, true, true},
        {"76/255 is dark", {76, 76, 76, 255}, false, false, true},
        {"77 in one channel is not", {77, 76, 76, 255}, true, false, false},
        {"near white", {220, 230, 240, 255}, false, false, false},
        {"216 in one channel is not near white", {216, 255, 255, 255}, true, false, false},
    };
    for (const Case& c : cases) {
        Picture p;
        // More points than the minimum of five, so a missing colour is due to its class and not
        // its rarity.
        p.Fill(96, 96, 97, 193, c.pixel);  // column x = 96, rows 96 … 192: seven grid points
        AnswerAnalysis a;
        a.SetAnswer(p.image);
        EXPECT_EQ(HasColor(a, c.pixel), c.answerPoint) << c.what;
        EXPECT_EQ(a.AnswerColorAt(KV(96, 96)).has_value(), c.answerPoint) << c.what;
        EXPECT_EQ(a.Mask().GetPixel32(96, 96), c.maskWhite ? pigtest::kWhite32 : kClear32) << c.what;
        EXPECT_EQ(a.Line().GetPixel32(96, 96), c.inLine ? c.pixel : kClear32) << c.what;
        // Off the figure everything is transparent: mask white, no line.
        EXPECT_EQ(a.Mask().GetPixel32(300, 300), pigtest::kWhite32) << c.what;
    }
}

// A byte picture cannot hold alpha 0.5, which lies between 127/255 and 128/255, so the cut-off
// itself is tested through the float entry point.
TEST(AnswerAnalysisPixelClasses, FloatAlphaExactlyHalfIsOpaque) {
    EXPECT_FALSE(AnswerAnalysis::IsTransparent(Color(1, 0.5f, 0, 0.5f)));
    EXPECT_TRUE(AnswerAnalysis::IsTransparent(Color(1, 0.5f, 0, 0.49999f)));

    for (float alpha : {0.5f, 0.49999f}) {
        std::vector<Color> pixels(512 * 512, Color::clear());
        // A whole column on the grid (160 = 10 × 16) gives 512 / 16 = 32 points.
        for (int y = 0; y < 512; ++y) pixels[AnswerAnalysis::GetIndex(160, y)] = Color(1, 0.5f, 0, alpha);
        AnswerAnalysis a;
        a.SetAnswer(pixels);
        const bool opaque = alpha >= 0.5f;
        ASSERT_EQ(a.Colors().size(), opaque ? 1u : 0u) << alpha;
        EXPECT_EQ(a.Mask().GetPixel32(160, 0), opaque ? kClear32 : pigtest::kWhite32) << alpha;
        if (opaque) {
            EXPECT_EQ(a.Colors()[0].color, Color(1, 0.5f, 0, 0.5f));
            EXPECT_EQ(a.Colors()[0].points, 32);
        }
    }
}

TEST(AnswerAnalysisOrder, ColoursInColumnScanOrder) {
    Picture p;
    p.Fill(64, 0, 65, 512, pigtest::kTeal);      // column 64, every row
    p.Fill(32, 400, 33, 512, pigtest::kOrange);  // an earlier column, high rows only
    p.Fill(96, 0, 97, 512, pigtest::kPink);
    AnswerAnalysis a;
    a.SetAnswer(p.image);
    ASSERT_EQ(a.Colors().size(), 3u);
    // Neither fill order nor row decides: orange is filled second and starts at row 400, yet its
    // column 32 is scanned before column 64.
    EXPECT_EQ(a.Colors()[0].color, ToColor(pigtest::kOrange));
    EXPECT_EQ(a.Colors()[1].color, ToColor(pigtest::kTeal));
    EXPECT_EQ(a.Colors()[2].color, ToColor(pigtest::kPink));
    // The hash strings the byte channels together in decimal: 255, 128, 000.
    EXPECT_EQ(a.Colors()[0].hash, 255128000);
    EXPECT_EQ(a.Colors()[1].points, 32);
    // Points run down each column before the next one.
    EXPECT_EQ(a.Points()[0].kv, KV(32, 400));
    EXPECT_EQ(a.Points()[1].kv, KV(32, 416));
}

// Shares one two-colour answer among the scoring tests, which count on pink being Colors()[0] and
// teal Colors()[1].
class AnswerScoring : public ::testing::Test {
protected:
    // Two regions: pink on the left half, teal on the right, outlines between and transparent edges.
    void SetUp() override {
        picture.Fill(32, 32, 256, 480, pigtest::kPink);
        picture.Fill(256, 32, 480, 480, pigtest::kTeal);
        // Filled last, so it overwrites the seam at x = 250 … 261. That takes out grid column 256
        // and leaves pink points at x = 32 … 240 and teal points at x = 272 … 464.
        picture.Fill(250, 32, 262, 480, pigtest::kOutline);
        analysis.SetAnswer(picture.image);
        ASSERT_EQ(analysis.Colors().size(), 2u);
    }
    Picture picture;
    AnswerAnalysis analysis;
};

// The answer is already set here, so this is the state between SetAnswer and the first
// CalcMatchRate.
TEST_F(AnswerScoring, BeforeScoringEverythingIsZero) {
    EXPECT_EQ(analysis.PaintedRate(), 0.0f);
    EXPECT_EQ(analysis.TotalColorDifference(), 0.0f);
}

TEST_F(AnswerScoring, BlankCanvasScoresDistanceFromWhite) {
    analysis.CalcMatchRate(engine::Image(512, 512, pigtest::kWhite32));
    EXPECT_EQ(analysis.PaintedRate(), 0.0f);
    EXPECT_NEAR(analysis.Colors()[0].difference, DiffFromWhite(pigtest::kPink), kSumTolerance);
    EXPECT_NEAR(analysis.Colors()[1].difference, DiffFromWhite(pigtest::kTeal), kSumTolerance);
    // The total is teal's average on its own, not the two colours' averages added up.
    EXPECT_NEAR(analysis.TotalColorDifference(), DiffFromWhite(pigtest::kTeal), kSumTolerance);
}

TEST_F(AnswerScoring, ExactCanvasScoresZeroAndFullyPainted) {
    // The canvas holds the picture turned by 180°: picture pixel (x, y) is compared with canvas
    // pixel (511 - x, 511 - y).
    analysis.CalcMatchRate(picture.HalfTurnCanvas());
    EXPECT_EQ(analysis.PaintedRate(), 1.0f);
    EXPECT_EQ(analysis.TotalColorDifference(), 0.0f);
    // Scoring again with another canvas starts from zero, not from the last sums.
    analysis.CalcMatchRate(picture.HalfTurnCanvas());
    EXPECT_EQ(analysis.TotalColorDifference(), 0.0f);
}

TEST_F(AnswerScoring, UnturnedCanvasDoesNotMatch) {
    // Without the turn the colours swap sides: the pink point (32, 32) reads canvas pixel (479,
    // 479), which is teal, and teal points read pink in the same way.
    analysis.CalcMatchRate(picture.image);  // the picture itself, not turned
    EXPECT_GT(analysis.TotalColorDifference(), 0.2f);
}

TEST_F(AnswerScoring, AlphaNeverChangesADifference) {
    EXPECT_EQ(AnswerAnalysis::GetColorDifference(Color(0.2f, 0.4f, 0.6f, 1), Color(0.2f, 0.4f, 0.6f, 0)), 0.0f);
    EXPECT_EQ(AnswerAnalysis::GetColorDifference(Color(1, 0, 0, 0.1f), Color(0, 0, 1, 0.9f)),
              AnswerAnalysis::GetColorDifference(Color(1, 0, 0, 1), Color(0, 0, 1, 1)));
    Picture faint = picture;
    faint.Fill(0, 0, 512, 512, {0, 0, 0, 0});
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            Color32 c = picture.image.GetPixel32(x, y);
            c.a = c.a ? 60 : 0;  // same colours, far from opaque
            faint.image.SetPixel32(x, y, c);
        }
    // Alpha 60 is below the opaque cut-off, yet these pixels count as painted: that cut-off sorts
    // the answer's pixels, not the canvas's.
    analysis.CalcMatchRate(faint.HalfTurnCanvas());
    EXPECT_EQ(analysis.TotalColorDifference(), 0.0f);
    EXPECT_EQ(analysis.PaintedRate(), 1.0f);
}

TEST_F(AnswerScoring, ClearAndWhiteCountAsUnpainted) {
    struct Case {
        Color32 canvas;
        float painted;
    };
    // White has to match in alpha as well: at 254 it already counts as painted, although alpha
    // plays no part in the colour difference.
    for (Case c : std::vector<Case>{
             {kClear32, 0.0f}, {{255, 255, 255, 255}, 0.0f}, {{0, 0, 0, 255}, 1.0f}, {{255, 255, 255, 254}, 1.0f}}) {
        analysis.CalcMatchRate(engine::Image(512, 512, c.canvas));
        EXPECT_EQ(analysis.PaintedRate(), c.painted) << int(c.canvas.r) << "," << int(c.canvas.a);
    }
}

TEST(AnswerScoringCorner, AnswerPointOriginIsScoredAgainstFarCanvasCorner) {
    Picture p;
    p.GridPoints(0, 0, 5, pigtest::kTeal);  // (0, 0), (0, 16) … (0, 64)
    AnswerAnalysis a;
    a.SetAnswer(p.image);
    ASSERT_EQ(a.Points().size(), 5u);

    engine::Image far(512, 512, pigtest::kWhite32);
    far.SetPixel32(511, 511, pigtest::kTeal);
    a.CalcMatchRate(far);
    // One of five points is painted, 1 / 5 = 0.2. It matches exactly and adds nothing, so the
    // average is four white readings over five points.
    EXPECT_FLOAT_EQ(a.PaintedRate(), 0.2f);
    EXPECT_NEAR(a.TotalColorDifference(), DiffFromWhite(pigtest::kTeal) * 4 / 5, kSumTolerance);

    engine::Image near(512, 512, pigtest::kWhite32);
    // Canvas (0, 0) belongs to picture pixel (511, 511), which is off the 16-pixel grid, so no
    // answer point reads this paint.
    near.SetPixel32(0, 0, pigtest::kTeal);
    a.CalcMatchRate(near);
    EXPECT_EQ(a.PaintedRate(), 0.0f);
}

// Two answer colours share r, g and b but not alpha: each keeps its own average.
TEST(AnswerScoringSameRgb, ColoursDifferingOnlyInAlphaAverageSeparately) {
    Picture p;
    p.Fill(32, 32, 128, 480, {255, 128, 0, 255});
    p.Fill(256, 32, 352, 480, {255, 128, 0, 200});
    AnswerAnalysis a;
    a.SetAnswer(p.image);
    ASSERT_EQ(a.Colors().size(), 2u);
    // The hash ignores alpha, so it cannot tell these two colours apart; sums keyed by it would
    // run together.
    EXPECT_EQ(a.Colors()[0].hash, a.Colors()[1].hash);
    a.CalcMatchRate(engine::Image(512, 512, pigtest::kWhite32));
    EXPECT_NEAR(a.Colors()[0].difference, DiffFromWhite(pigtest::kOrange), kSumTolerance);
    EXPECT_NEAR(a.Colors()[1].difference, DiffFromWhite(pigtest::kOrange), kSumTolerance);
}

TEST(AnswerScoringEmpty, PictureWithoutAnswerColoursScoresZero) {
    Picture p;
    p.Fill(0, 0, 512, 512, pigtest::kOutline);
    // Four points are one short of the minimum, so the answer ends up with no colours and no
    // points to divide by.
    p.GridPoints(256, 0, 4, pigtest::kPink);  // too rare to count
    AnswerAnalysis a;
    a.SetAnswer(p.image);
    EXPECT_TRUE(a.Colors().empty());
    a.CalcMatchRate(engine::Image(512, 512, pigtest::kWhite32));
    EXPECT_EQ(a.PaintedRate(), 0.0f);
    EXPECT_EQ(a.TotalColorDifference(), 0.0f);
    // With nothing to compare against, the difference is the maximum, 1, and the adjusted colour
    // falls back to white.
    EXPECT_EQ(a.GetMinDifferent(Color(1, 0, 0)), 1.0f);
    EXPECT_EQ(a.GetAdjustedColor(Color(1, 0, 0)), Color::white());
}

TEST(AnswerNearestColor, MinDifferenceAndAdjustedColor) {
    Picture p;
    p.Fill(0, 0, 100, 512, pigtest::kPink);
    p.Fill(200, 0, 300, 512, pigtest::kTeal);
    AnswerAnalysis a;
    a.SetAnswer(p.image);
    const Color pink = ToColor(pigtest::kPink), teal = ToColor(pigtest::kTeal);
    const float step = AnswerAnalysis::MAX;  // moving one channel by x changes the difference by x / MAX
    struct Case {
        const char* what;
        Color probe;
        Color adjusted;
        bool match;
        bool nearly;
    };
    // A match lies somewhere between 0.1 and 0.2 at its limit, and nearly reaches further.
    // Snapping goes with the match, not with nearly: at 0.2 the probe is near teal but still
    // becomes white.
    const std::vector<Case> cases = {
        {"exact pink", pink, pink, true, true},
        {"0.1 from teal", Color(teal.r, teal.g, teal.b + 0.1f * step), teal, true, true},
        {"0.2 from teal", Color(teal.r, teal.g, teal.b + 0.2f * step), Color::white(), false, true},
        {"far from both", Color(0, 0, 1), Color::white(), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a.GetAdjustedColor(c.probe), c.adjusted) << c.what;
        EXPECT_EQ(a.IsMatchColor(c.probe), c.match) << c.what;
        EXPECT_EQ(a.IsNearlyColor(c.probe), c.nearly) << c.what;
        EXPECT_LE(a.GetMinDifferent(c.probe), 1.0f) << c.what;
    }
}

TEST(AnswerNearestColor, TieGoesToFirstColourInMapOrder) {
    Picture p;
    p.Fill(0, 0, 100, 512, {100, 100, 200, 255});
    p.Fill(200, 0, 300, 512, {100, 100, 220, 255});
    AnswerAnalysis a;
    a.SetAnswer(p.image);
    // Blue 210 is 10 away from both 200 and 220; the colour in the earlier column wins.
    EXPECT_EQ(a.GetAdjustedColor(ToColor(Color32{100, 100, 210, 255})), ToColor(Color32{100, 100, 200, 255}));
}

TEST(AnswerAnalysisErrors, WrongSizesAreRefused) {
    AnswerAnalysis a;
    EXPECT_THROW(a.SetAnswer(engine::Image(256, 512)), std::invalid_argument);
    EXPECT_THROW(a.SetAnswer(std::vector<Color>(100)), std::invalid_argument);
    // A blank picture of the right size is a valid answer, so the throw below comes from the
    // 511-wide canvas.
    a.SetAnswer(Picture().image);
    EXPECT_THROW(a.CalcMatchRate(engine::Image(511, 512)), std::invalid_argument);
}

TEST(AnswerGeometry, IndexHelpers) {
    // The hash is y × 10000 + x, here 7 × 10000 + 3, which keeps pixels of a 512-wide picture
    // distinct.
    EXPECT_EQ(KV(3, 7).hash, 70003);
    EXPECT_EQ(AnswerAnalysis::GetReverseKV(0, 0), KV(511, 511));
    // The first picture pixel maps to the last canvas index, 511 + 512 × 511 = 262143.
    EXPECT_EQ(AnswerAnalysis::GetReverseIndex(KV(0, 0)), 511 + 512 * 511);
    EXPECT_EQ(AnswerAnalysis::GetIndex(KV(16, 32)), 16 + 512 * 32);
}

TEST(ColorHash, EightBitChannelsRoundHalfToEven) {
    struct Case {
        Color c;
        int hash;
    };
    // Each channel is clamped to 0 … 1, scaled by 255 and rounded, then packed as r × 1000000 + g
    // × 1000 + b. In the last case 2 becomes 255, -1 becomes 0 and 0.2 becomes 51, giving
    // 255000051.
    const std::vector<Case> cases = {
        {Color(1, 0.5f, 0, 0.3f), 255128000},  // 127.5 rounds to 128 (even); alpha ignored
        {Color(0, 0, 0.5f, 1), 128},
        {Color(2, -1, 0.2f), 255000051},  // clamped
    };
    for (const Case& c : cases) EXPECT_EQ(ColorExtention::GetColorHash(c.c), c.hash);
}

}  // namespace
