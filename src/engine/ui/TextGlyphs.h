#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class TextMeasurer;

/// Whether a code point draws no glyph: space, tab, line feed and carriage return.
bool IsInvisibleChar(char32_t c);

/// The text a rich-text label draws: every "<...>" tag removed (an unclosed "<" is kept as text).
std::string StripRichTextTags(std::string_view text);

/// The rect (screen pixels, y up) of every drawn glyph of a layout placed in `rect`, one per
/// visible code point of its lines in text order; whitespace draws none. Each glyph spans from the
/// width of the line before it to the width including it, and the line's full height.
std::vector<Rect> LayoutGlyphs(const TextLayout& layout, const Rect& rect, TextAnchor anchor, float pixelSize,
                               TextMeasurer& measurer);

/// A piece of one line drawn in one colour: its text and where it starts (pixels from the line's
/// left edge). `glyph` is the index of its first drawn glyph among all the layout's glyphs.
struct ColorRun {
    std::string text;
    float x = 0.0f;
    std::size_t glyph = 0;
};

/// Cuts each line of a layout into runs of glyphs of one colour, as `sameColor(a, b)` tells for
/// glyph indexes; whitespace stays with the run before it. One vector of runs per line.
std::vector<std::vector<ColorRun>> SplitColorRuns(const TextLayout& layout, float pixelSize, TextMeasurer& measurer,
                                                  const std::function<bool(std::size_t, std::size_t)>& sameColor);

}  // namespace engine
