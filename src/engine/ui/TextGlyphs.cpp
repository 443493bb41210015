/*
 * Works out where individual glyphs and coloured pieces of laid-out text go. LayoutGlyphs and
 * SplitColorRuns walk the lines in the same order and skip the same invisible characters, so a
 * glyph index from one names the same glyph in the other. That shared count must be kept when
 * either loop changes.
 */
#include "engine/ui/TextGlyphs.h"

#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"

namespace engine {

bool IsInvisibleChar(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r'; }

std::string StripRichTextTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            // Whatever stands between the brackets counts as a tag: "a<b>c" becomes "ac", while "1
            // < 2" stays whole.
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                i = close + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

std::vector<Rect> LayoutGlyphs(const TextLayout& layout, const Rect& rect, TextAnchor anchor, float px,
                               TextMeasurer& m) {
    std::vector<Rect> out;
    for (std::size_t l = 0; l < layout.lines.size(); ++l) {
        const std::string_view text = layout.lines[l].text;
        const Vector2 topLeft = LineOrigin(layout, l, rect, anchor);
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t at = i;
            const char32_t c = utf8::Next(text, i);
            if (IsInvisibleChar(c)) continue;
            // Measuring prefixes instead of single characters keeps glyph positions in step with
            // the measured width of the whole line.
            const float x0 = m.LineWidth(text.substr(0, at), px);
            const float x1 = m.LineWidth(text.substr(0, i), px);
            out.push_back({topLeft.x + x0, topLeft.y - layout.lineHeight, x1 - x0, layout.lineHeight});
        }
    }
    return out;
}

std::vector<std::vector<ColorRun>> SplitColorRuns(const TextLayout& layout, float px, TextMeasurer& m,
                                                  const std::function<bool(std::size_t, std::size_t)>& sameColor) {
    std::vector<std::vector<ColorRun>> out;
    std::size_t glyph = 0;
    for (const TextLine& line : layout.lines) {
        // Added before the line is examined, so an empty line still gets its own entry and indexes
        // match layout.lines.
        std::vector<ColorRun>& runs = out.emplace_back();
        const std::string_view text = line.text;
        std::size_t runStart = 0;
        std::size_t runGlyph = glyph;
        bool runHasGlyph = false;
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t at = i;
            const char32_t c = utf8::Next(text, i);
            if (IsInvisibleChar(c)) continue;
            // Compares with the run's first glyph, not the previous one. For "ab cd" with a colour
            // change at c, the runs are "ab " at glyph 0 and "cd" at glyph 2.
            if (runHasGlyph && !sameColor(runGlyph, glyph)) {
                runs.push_back({std::string(text.substr(runStart, at - runStart)), m.LineWidth(text.substr(0, runStart), px),
                                runGlyph});
                runStart = at;
                runGlyph = glyph;
            }
            if (!runHasGlyph) runGlyph = glyph;
            runHasGlyph = true;
            ++glyph;
        }
        // A line of whitespace alone also ends up here as one run, carrying the index the next
        // drawn glyph will get.
        if (runStart < text.size())
            runs.push_back({std::string(text.substr(runStart)), m.LineWidth(text.substr(0, runStart), px), runGlyph});
    }
    return out;
}

}  // namespace engine
