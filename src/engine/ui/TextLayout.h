#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class TextMeasurer;

/// Where text sits in its rect: the nine anchor points.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// One laid-out line and its width in pixels.
struct TextLine {
    std::string text;
    float width = 0.0f;
};

/// Text broken into lines at a pixel size: the lines, the line advance and the block size.
struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0.0f;  // pixels between line tops
    float width = 0.0f;       // widest line, pixels
    float height = 0.0f;      // lines x lineHeight, pixels
};

/// Breaks UTF-8 text into lines: at every '\n', and, when wrapping, before a word (or a CJK
/// character, which may break anywhere) that would cross maxWidth. A single word wider than
/// maxWidth is broken between characters.
TextLayout LayoutText(std::string_view text, float pixelSize, float maxWidth, bool wrap, TextMeasurer& measurer,
                      float lineSpacing = 1.0f);
/// The top-left corner (screen pixels, y up) of line `index` of a layout placed in `rect`.
Vector2 LineOrigin(const TextLayout& layout, std::size_t index, const Rect& rect, TextAnchor anchor);

}  // namespace engine
