// Links in a text label: which glyphs they colour, the boxes they are tapped in, and bad ranges.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "vellum/ui/FixedWidthTextFixture.h"
#include "vellum/ui/ObjectPool.h"
#include "vellum/ui/hypertext/RegexHypertext.h"

namespace {

using engine::Vector2;
using Vellum::UI::RegexHypertext;

// Checks how links registered on a text label become coloured glyphs, tappable boxes and
// callbacks. Each label test sets a text, registers links by pattern or by range, and then reads
// the spans and glyph colours or taps through ClickAt. The fixture installs a fixed-width
// measurer, which turns glyph places into plain arithmetic, and the callbacks append to one shared
// list, so a test sees both which link answered and in what order. The last test stands apart and
// covers how the object pool reuses and counts its objects.
const engine::Color Link{0.2f, 0.4f, 0.8f, 1.0f};

// A label 400 units wide at the top-left of a reference-size canvas (one unit = one pixel), font
// 40: each glyph 20 wide, lines 40 apart, so "abcdefghijklmnopqrst" fills one line.
class Hypertext : public ::testing::Test {
protected:
    Hypertext() {
        // The measurer goes in before the label is made, so the label has the fixed widths from
        // its first layout on.
        engine::SetTextMeasurer(&measurer);
        auto* root = engine::CreateCanvas()->GetComponent<engine::RectTransform>();
        auto* rt = engine::CreateUIObject("label", root);
        // Anchor and pivot both lie at the top-left corner, so the label starts at screen x 0 and
        // y 1920, the values At() counts from.
        engine::Place(rt, {0, 1}, {0, 0}, {400, 400}, {0, 1});
        label = rt->gameObject()->AddComponent<RegexHypertext>();
        label->SetFontSize(40);
    }
    // A destructor body runs before the members are destroyed, so the global pointer is cleared
    // while the measurer still exists.
    ~Hypertext() override { engine::SetTextMeasurer(nullptr); }

    // The screen point of the centre of glyph column `col` on line `line`.
    static Vector2 At(int col, int line) { return {col * 20.0f + 10.0f, 1920.0f - line * 40.0f - 20.0f}; }

    std::function<void(const std::string&)> Record() {
        return [this](const std::string& s) { clicks.push_back(s); };
    }
    // The result holds glyph numbers, which skip spaces, and not columns or character indices.
    std::vector<int> ColouredGlyphs() const {
        std::vector<int> out;
        for (std::size_t i = 0; i < label->glyphColors().size(); ++i)
            if (label->glyphColors()[i]) out.push_back(static_cast<int>(i));
        return out;
    }

    // Declared before the world and therefore destroyed after it.
    testutil::FixedWidthMeasurer measurer;
    engine::testing::World world;
    RegexHypertext* label;
    std::vector<std::string> clicks;
};

TEST_F(Hypertext, LinkAfterABoldTagColoursAndHitsTheWordsOwnGlyphs) {
    label->SetRichText(true);
    label->SetText("<b>Read</b> our Terms");  // drawn: "Read our Terms"
    label->OnClick("Terms", Link, Record());
    label->RebuildMesh();
    // Glyphs: R e a d o u r T e r m s -> "Terms" is glyphs 7..11; drawn at columns 9..13.
    EXPECT_EQ(ColouredGlyphs(), (std::vector<int>{7, 8, 9, 10, 11}));
    ASSERT_EQ(label->spans().size(), 1u);
    ASSERT_EQ(label->spans()[0].BoundingBoxes.size(), 1u);
    // Boxes are measured in columns, which do count the two spaces: glyph 7 sits at column 9, so
    // the box runs from x 180 to 280, the right edge of column 13.
    EXPECT_FLOAT_EQ(label->spans()[0].BoundingBoxes[0].xMin(), 9 * 20.0f);
    EXPECT_FLOAT_EQ(label->spans()[0].BoundingBoxes[0].xMax(), 14 * 20.0f);
    EXPECT_EQ(label->ClickAt(At(5, 0)), 0);  // "our"
    EXPECT_EQ(label->ClickAt(At(9, 0)), 1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Terms"}));
}

TEST_F(Hypertext, WithoutRichTextTagsAreTextAndTheMapIsShiftedOnlyBySpaces) {
    label->SetText("<b> x");
    label->OnClick("x", Link, Record());
    label->RebuildMesh();
    // The map has one entry per character: the three characters of the tag are glyphs 0 to 2, the
    // space draws nothing and gives -1, and "x" is glyph 3.
    EXPECT_EQ(label->visibleCharIndexMap(), (std::vector<int>{0, 1, 2, -1, 3}));
    EXPECT_EQ(ColouredGlyphs(), (std::vector<int>{3}));
}

TEST_F(Hypertext, LinkWrappingOntoTwoLinesHasTwoBoxesAndOneCallbackPerTap) {
    // 20 columns a line: "Privacy" fills columns 9 to 15, "Policy" wraps to columns 0 to 5.
    label->SetText("Read the Privacy Policy now");
    label->OnClick("Privacy Policy", Link, Record());
    label->RebuildMesh();
    ASSERT_EQ(label->spans().size(), 1u);
    const auto& boxes = label->spans()[0].BoundingBoxes;
    // The wrap splits the area but not the link, so a tap in either box hands over the whole
    // matched text.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_FLOAT_EQ(boxes[0].xMin(), 9 * 20.0f);
    EXPECT_FLOAT_EQ(boxes[1].xMin(), 0.0f);
    // y grows upward, so the lower line has the smaller maximum.
    EXPECT_LT(boxes[1].yMax(), boxes[0].yMax());
    EXPECT_EQ(label->ClickAt(At(10, 0)), 1);
    EXPECT_EQ(label->ClickAt(At(2, 1)), 1);
    EXPECT_EQ(label->ClickAt(At(8, 1)), 0);  // "now"
    EXPECT_EQ(clicks, (std::vector<std::string>{"Privacy Policy", "Privacy Policy"}));
}

TEST_F(Hypertext, OverlappingSpansBothReceiveTheTap) {
    label->SetText("Terms of Service");
    label->OnClick("Terms of Service", Link, Record());
    label->OnClick("Service", Link, Record());
    // RebuildMesh is not called here, so the boxes must be up to date by the time ClickAt looks.
    // Column 12 lies in "Service", columns 9 to 15, which both links cover.
    EXPECT_EQ(label->ClickAt(At(12, 0)), 2);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Terms of Service", "Service"}));
}

TEST_F(Hypertext, BoxEdgesAreInclusiveAtTheMinimumAndExclusiveAtTheMaximum) {
    label->SetText("ab");
    label->OnClick("a", Link, Record());  // x 0 ... 20
    // y 1900 is the middle of the first line, so x alone decides. A half-open box keeps a border
    // shared by two neighbours from belonging to both.
    EXPECT_EQ(label->ClickAt({0.0f, 1900.0f}), 1);
    EXPECT_EQ(label->ClickAt({20.0f, 1900.0f}), 0);
}

TEST_F(Hypertext, JapaneseLinkIsFoundByCharacterNotByte) {
    label->SetText("続けると利用規約に同意します");
    label->OnClick("利用規約", Link, Record());
    label->RebuildMesh();
    ASSERT_EQ(label->spans().size(), 1u);
    // Four characters of three UTF-8 bytes each come before the link, so a byte index would be 12.
    EXPECT_EQ(label->spans()[0].StartIndex, 4);
    EXPECT_EQ(label->spans()[0].Length, 4);
    EXPECT_EQ(label->ClickAt(At(5, 0)), 1);
    EXPECT_EQ(clicks, (std::vector<std::string>{"利用規約"}));
}

TEST_F(Hypertext, BadRangesAndMissingCallbacksAreRefusedByName) {
    label->SetText("hello");
    struct Case {
        int start, length;
        bool callback;
        const char* what;
    };
    // With five characters, a start must lie in 0 to 4 and a length must be at least 1; 3 + 3 = 6
    // runs past the end.
    for (const Case& c : std::vector<Case>{{-1, 1, true, "startIndex"},
                                           {5, 1, true, "startIndex"},
                                           {0, 0, true, "length"},
                                           {3, 3, true, "length"},
                                           {0, 1, false, "onClick"}}) {
        try {
            label->OnClick(c.start, c.length, Link, c.callback ? Record() : nullptr);
            ADD_FAILURE() << c.what << " not refused";
        } catch (const std::invalid_argument& e) {
            // The message is exactly the argument's name, so it also shows which check refused the
            // call.
            EXPECT_STREQ(e.what(), c.what);
        }
    }
    // 4 + 1 = 5 ends right at the end of the text, the last range allowed.
    EXPECT_NO_THROW(label->OnClick(4, 1, Link, Record()));
}

TEST_F(Hypertext, EmptyOrBrokenPatternsLinkNothingAndRemoveListenersClearsPatterns) {
    label->SetText("Terms (and more)");
    label->OnClick("", Link, Record());
    label->OnClick("(", Link, Record());  // does not compile: logged
    label->RebuildMesh();
    EXPECT_TRUE(label->spans().empty());
    label->OnClick("Terms", Link, Record());
    label->RemoveListeners();
    // Rebuilding would find "Terms" again if only the spans had been dropped and the pattern kept.
    label->RebuildMesh();
    EXPECT_TRUE(label->spans().empty());
    EXPECT_TRUE(ColouredGlyphs().empty());
}

TEST(ObjectPool, ReusesReleasedObjectsAndCountsOnlyTheOnesItMade) {
    int got = 0, released = 0;
    Vellum::UI::ObjectPool<std::vector<int>> pool([&](auto&) { ++got; }, [&](auto& v) {
        ++released;
        v.clear();
    });
    auto a = pool.Get();
    a->push_back(1);
    // The address is noted before the move empties a, so that b can be recognised as the same
    // object.
    auto* raw = a.get();
    pool.Release(std::move(a));
    auto b = pool.Get();
    EXPECT_EQ(b.get(), raw);
    // The release callback cleared the vector, so the next user does not see the old element.
    EXPECT_TRUE(b->empty());
    auto c = pool.Get();
    // Three Gets needed two objects, since the second Get took the released one.
    EXPECT_EQ(pool.CountAll(), 2);
    EXPECT_EQ(got, 3);
    EXPECT_EQ(released, 1);
}

}  // namespace
