// Text drawn through SDL_ttf: every character of English, Japanese and Chinese lines must come out
// as a real glyph, not the font's missing-glyph box and not blank.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/HeadlessScene.h"
#include "engine/sdl/SdlText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UIText.h"
#include "engine/ui/Utf8.h"

namespace {

int InkPixels(const engine::Image& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.GetPixel32(x, y).a > 96;
    return n;
}

std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t start = i;
        engine::utf8::Next(s, i);
        out.push_back(s.substr(start, i - start));
    }
    return out;
}

class TextGlyphs : public ::testing::Test {
protected:
    engine::SdlSession session{engine::SdlSession::Mode::Headless};
    engine::SdlText text{nullptr, engine::FontLocator::Find()};
};

TEST_F(TextGlyphs, EveryCharacterDrawsARealGlyphUnlikeTheMissingBox) {
    ASSERT_TRUE(text.hasFont()) << "no CJK-capable font found";
    const float px = 32.0f;
    // A private-use code point the font lacks draws the missing-glyph box.
    ASSERT_FALSE(text.HasGlyph(U'\uE000', px));
    auto box = text.RasterizeLine("\xEE\x80\x80", px);
    ASSERT_TRUE(box.has_value());
    struct Case {
        const char* language;
        std::string line;
    } cases[] = {{"English", "Hello"}, {"Japanese", "残念！"}, {"Chinese", "差太多了..."}};
    for (const Case& c : cases)
        for (const std::string& ch : Characters(c.line)) {
            std::size_t at = 0;
            char32_t cp = engine::utf8::Next(ch, at);
            EXPECT_TRUE(text.HasGlyph(cp, px)) << c.language << " U+" << std::hex << static_cast<unsigned>(cp);
            auto glyph = text.RasterizeLine(ch, px);
            ASSERT_TRUE(glyph.has_value()) << c.language;
            EXPECT_GT(InkPixels(*glyph), 3) << c.language << " '" << ch << "' is blank";
            EXPECT_FALSE(*glyph == *box) << c.language << " '" << ch << "' is the missing-glyph box";
        }
}

TEST_F(TextGlyphs, DistinctCharactersDrawDistinctPatterns) {
    ASSERT_TRUE(text.hasFont());
    // A font that drew one fallback shape for all CJK would pass the box check with its own box.
    auto a = text.RasterizeLine("残", 32.0f), b = text.RasterizeLine("念", 32.0f), c = text.RasterizeLine("差", 32.0f);
    ASSERT_TRUE(a && b && c);
    EXPECT_FALSE(*a == *b);
    EXPECT_FALSE(*b == *c);
}

TEST(TextOnCanvas, UITextInkLandsInsideItsRectInEachLanguage) {
    for (const char* line : {"Hello", "残念！", "差太多了..."}) {
        pigtest::HeadlessScene scene(108, 192);  // canvas scale 0.1
        auto* canvas = engine::CreateCanvas();
        auto* rt = engine::CreateUIObject("label", canvas->GetComponent<engine::RectTransform>());
        engine::Place(rt, {0, 0}, {100, 900}, {800, 300}, {0, 0});  // pixels x 10..90, y 90..120
        auto* t = rt->gameObject()->AddComponent<engine::UIText>();
        t->SetText(line);
        t->SetFontSize(160);  // 16 pixels: every line fits on one row
        t->SetAlignment(engine::TextAnchor::MiddleCenter);
        engine::Image img = scene.Draw();
        int inside = 0, outside = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                bool ink = img.GetPixel32(x, y).r > 96;
                bool in = x >= 10 && x < 90 && y >= 90 && y < 120;
                (in ? inside : outside) += ink;
            }
        EXPECT_GT(inside, 20) << line;
        EXPECT_EQ(outside, 0) << line;
    }
}

}  // namespace
