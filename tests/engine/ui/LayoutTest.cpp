// Rect layout on a scaled canvas, text line breaking and the filled-image mesh, without drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImageMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGlyphs.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/Utf8.h"

namespace {

using engine::Rect;
using engine::Vector2;

// Every code point one pixel per pixel of font size wide, lines one size apart.
class SquareGlyphs : public engine::TextMeasurer {
public:
    float LineWidth(std::string_view s, float px) override {
        float n = 0;
        for (std::size_t i = 0; i < s.size(); ++n) engine::utf8::Next(s, i);
        return n * px;
    }
    float LineHeight(float px) override { return px; }
};


TEST(RectLayout, AnchorsPivotAndSizeMapToScreenPixelsThroughTheCanvasScale) {
    // Half the reference size: every canvas unit is half a pixel.
    engine::testing::World world({540, 960, false});
    auto* root = engine::CreateCanvas()->GetComponent<engine::RectTransform>();
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, pos, size;
        Rect expected;  // pixels, y up
    } cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {20, -40}, {100, 100}, {10, 890, 50, 50}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {25, 50, 490, 860}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 300}, {0, 5, 540, 150}},
    };
    for (const Case& c : cases) {
        auto* rt = engine::CreateUIObject(c.what, root);
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.pos);
        rt->SetSizeDelta(c.size);
        Rect r = rt->ScreenRect();
        EXPECT_NEAR(r.x, c.expected.x, 1e-3) << c.what;
        EXPECT_NEAR(r.y, c.expected.y, 1e-3) << c.what;
        EXPECT_NEAR(r.width, c.expected.width, 1e-3) << c.what;
        EXPECT_NEAR(r.height, c.expected.height, 1e-3) << c.what;
    }
}

TEST(RectLayout, ChildrenFollowTheirParentsPositionAndScale) {
    engine::testing::World world({1080, 1920, false});
    auto* root = engine::CreateCanvas()->GetComponent<engine::RectTransform>();
    auto* panel = engine::CreateUIObject("panel", root);
    engine::Place(panel, {0.5f, 0.5f}, {100, 0}, {400, 400});
    auto* child = engine::CreateUIObject("child", panel);
    engine::Place(child, {1, 1}, {0, 0}, {100, 100}, {1, 1});     // tucked in the panel's top-right
    EXPECT_EQ(child->ScreenRect(), (Rect{740, 1060, 100, 100}));  // panel spans x 440..840, y 760..1160
    // Growing the panel by its Transform scales the child around the panel's pivot.
    panel->transform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(child->ScreenRect(), (Rect{840, 1160, 200, 200}));
}

TEST(CanvasScale, FollowsTheScreenSizeBlendingWidthAndHeight) {
    EXPECT_FLOAT_EQ(engine::Canvas::ScaleFor({540, 960}, {1080, 1920}, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(engine::Canvas::ScaleFor({1080, 960}, {1080, 1920}, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(engine::Canvas::ScaleFor({1080, 960}, {1080, 1920}, 1.0f), 0.5f);
    EXPECT_NEAR(engine::Canvas::ScaleFor({1080, 960}, {1080, 1920}, 0.5f), 0.70710678f, 1e-5);
}

// Every character one unit wide at size 1, so widths are character counts.
struct CountingMeasurer : engine::TextMeasurer {
    float LineWidth(std::string_view s, float px) override {
        float n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n * px;
    }
    float LineHeight(float px) override { return px; }
};

TEST(TextLayoutBreaks, WrapsAtSpacesBetweenCjkCharactersAndInsideOverlongWords) {
    CountingMeasurer m;
    struct Case {
        const char* text;
        float maxWidth;
        bool wrap;
        std::vector<std::string> lines;
    } cases[] = {
        {"one two three", 7, true, {"one two", "three"}}, {"one two three", 7, false, {"one two three"}},
        {"line\nbreak", 100, true, {"line", "break"}},    {"残念だったね", 4, true, {"残念だっ", "たね"}},
        {"abcdefghij", 4, true, {"abcd", "efgh", "ij"}},  {"", 10, true, {""}},
    };
    for (const Case& c : cases) {
        auto layout = engine::LayoutText(c.text, 1.0f, c.maxWidth, c.wrap, m);
        std::vector<std::string> got;
        for (auto& l : layout.lines) got.push_back(l.text);
        EXPECT_EQ(got, c.lines) << c.text;
        for (auto& l : layout.lines) EXPECT_LE(l.width, c.wrap ? c.maxWidth : 1e9f) << c.text;
    }
}

// Japanese and Chinese breaks: no line starts with a closing mark (the character before it comes
// along, or the mark hangs past the edge after a line's only character), and no paragraph ends
// on one character alone.
TEST(TextLayoutBreaks, CjkLinesNeverStartWithAClosingMarkOrEndOnALoneCharacter) {
    CountingMeasurer m;
    struct Case {
        const char* text;
        float maxWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {"あいうえお。", 5, {"あいうえ", "お。"}},
        {"残念！", 2, {"残", "念！"}},
        {"あ。", 1, {"あ。"}},
        {"拡大してみよう", 6, {"拡大してみ", "よう"}},
        {"あいうえおかきくけこさ", 5, {"あいうえお", "かきくけ", "こさ"}},
        {"差太多了...", 4, {"差太多", "了..."}},
        {"あいうえ」。", 4, {"あいう", "え」。"}},
        {"ちょっと", 2, {"ちょっ", "と"}},
        {"拡大", 1, {"拡", "大"}},
        {"one two three", 7, {"one two", "three"}},
    };
    for (const Case& c : cases) {
        auto layout = engine::LayoutText(c.text, 1.0f, c.maxWidth, true, m);
        std::vector<std::string> got;
        for (auto& l : layout.lines) got.push_back(l.text);
        EXPECT_EQ(got, c.lines) << c.text << " in " << c.maxWidth;
    }
}

TEST(TextLayoutBreaks, CjkPunctuationStaysWithItsNeighbour) {
    SquareGlyphs m;  // every character 10 px at size 10
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    for (const Case& c : std::vector<Case>{
             // A line may not end in an opening bracket: 「 moves down with the word it opens.
             {"あいう「えお」", 40, {"あいう", "「えお」"}},
             // Nor start with a stop or a closing bracket: the character before goes down with it.
             {"あいうえ。お", 40, {"あいう", "え。お"}},
             {"abc」de", 40, {"abc」", "de"}},
             // And no paragraph ends on one character alone.
             {"あいうえお", 40, {"あいう", "えお"}}}) {
        const auto layout = engine::LayoutText(c.text, 10, c.width, true, m);
        std::vector<std::string> lines;
        for (const auto& l : layout.lines) lines.push_back(l.text);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(TextLayoutBreaks, AlignmentPlacesLinesInTheRect) {
    CountingMeasurer m;
    auto layout = engine::LayoutText("ab\nabcd", 10.0f, 100, true, m);  // widths 20, 40; 2 lines of 10
    Rect r{0, 0, 100, 50};
    EXPECT_EQ(engine::LineOrigin(layout, 0, r, engine::TextAnchor::UpperLeft), (Vector2{0, 50}));
    EXPECT_EQ(engine::LineOrigin(layout, 1, r, engine::TextAnchor::MiddleCenter), (Vector2{30, 25}));
    EXPECT_EQ(engine::LineOrigin(layout, 0, r, engine::TextAnchor::LowerRight), (Vector2{80, 20}));
}

float MeshArea(const std::vector<engine::UIVertex>& v, const std::vector<int>& idx) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

TEST(TextGlyphs, OneBoxPerDrawnGlyphAndRunsSplitWhereTheColourChanges) {
    SquareGlyphs m;
    const auto layout = engine::LayoutText("ab c\nd", 10, 1000, true, m);
    const auto boxes = engine::LayoutGlyphs(layout, {0, 0, 100, 100}, engine::TextAnchor::UpperLeft, 10, m);
    ASSERT_EQ(boxes.size(), 4u);  // a b c d: the space and the break draw none
    EXPECT_EQ(boxes[2].x, 30.0f);
    EXPECT_EQ(boxes[3].x, 0.0f);
    EXPECT_EQ(boxes[3].y, 80.0f);  // second line, y up from the rect's bottom
    // Glyph 1 ("b") and 2 ("c") share a colour; the space stays with the run before it.
    const auto runs = engine::SplitColorRuns(layout, 10, m, [](std::size_t a, std::size_t b) {
        return (a == 1 || a == 2) == (b == 1 || b == 2);
    });
    ASSERT_EQ(runs.size(), 2u);
    ASSERT_EQ(runs[0].size(), 2u);
    EXPECT_EQ(runs[0][0].text, "a");
    EXPECT_EQ(runs[0][1].text, "b c");
    EXPECT_EQ(runs[0][1].x, 10.0f);
    EXPECT_EQ(runs[0][1].glyph, 1u);
    EXPECT_EQ(runs[1][0].glyph, 3u);
}

TEST(TextGlyphs, RichTextStripsClosedTagsOnly) {
    EXPECT_EQ(engine::StripRichTextTags("<b>Hi</b> <color=#f00>x</color>"), "Hi x");
    EXPECT_EQ(engine::StripRichTextTags("1 < 2"), "1 < 2");
}

TEST(FilledImageMesh, CoversTheFilledShareOfTheRectWithMatchingTextureCoordinates) {
    Rect r{10, 20, 100, 100};
    struct Case {
        engine::FillMethod method;
        float amount, area;  // area share of the rect
    } cases[] = {
        {engine::FillMethod::Radial360, 0.125f, 0.125f}, {engine::FillMethod::Radial360, 0.25f, 0.25f},
        {engine::FillMethod::Radial360, 0.625f, 0.625f}, {engine::FillMethod::Radial360, 1.0f, 1.0f},
        {engine::FillMethod::Radial180, 0.5f, 0.5f},     {engine::FillMethod::Radial90, 0.5f, 0.5f},
        {engine::FillMethod::Horizontal, 0.3f, 0.3f},    {engine::FillMethod::Vertical, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        std::vector<engine::UIVertex> v;
        std::vector<int> idx;
        engine::FillSpec fill{c.method, engine::FillOrigin::Bottom, c.amount, true};
        engine::BuildImageMesh(r, {0.5f, 0, 0.5f, 1}, engine::ImageType::Filled, fill, v, idx);
        EXPECT_NEAR(MeshArea(v, idx) / 10000.0f, c.area, 1e-3) << static_cast<int>(c.method) << " " << c.amount;
        for (auto& vert : v) {
            // Texture coordinates follow position across the sprite's part of the texture.
            EXPECT_NEAR(vert.uv.x, 0.5f + 0.5f * (vert.position.x - 10) / 100, 1e-4);
            EXPECT_NEAR(vert.uv.y, (vert.position.y - 20) / 100, 1e-4);
        }
    }
}

}  // namespace
