#include "game/util/BalancedWrap.h"

#include "engine/ui/UIText.h"

float BalancedWrapWidth(const engine::UIText& text, float scale, float maxWidth) {
    const std::size_t lines = text.Layout(scale, maxWidth).lines.size();
    if (lines <= 1) return maxWidth;
    // Wider never takes more lines, so the narrowest width that keeps the count is found by
    // halving; a tenth of a pixel is closer than any glyph edge.
    float fits = maxWidth, tooNarrow = maxWidth / static_cast<float>(lines) * 0.5f;
    while (fits - tooNarrow > 0.1f) {
        const float mid = (fits + tooNarrow) * 0.5f;
        if (text.Layout(scale, mid).lines.size() <= lines)
            fits = mid;
        else
            tooNarrow = mid;
    }
    return fits;
}
