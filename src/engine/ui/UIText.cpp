/*
 * Lays out the stored text through LayoutText, at a canvas scale or for the preferred sizes,
 * starting each time from displayText() so that tags take no room when rich text is on.
 */
#include "engine/ui/UIText.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGlyphs.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

std::string UIText::displayText() const { return richText_ ? StripRichTextTags(text_) : text_; }

Color UIText::GlyphColor(std::size_t index) const {
    if (index < glyphColors_.size() && glyphColors_[index]) return *glyphColors_[index];
    return color();
}

TextLayout UIText::Layout(float scale, float rectWidth) const {
    return LayoutText(displayText(), fontSize_ * scale, rectWidth, wrap_, ActiveTextMeasurer(), lineSpacing_);
}

float UIText::preferredWidth() const {
    return LayoutText(displayText(), fontSize_, 0.0f, false, ActiveTextMeasurer(), lineSpacing_).width;
}

float UIText::preferredHeight() const {
    RectTransform* rt = rectTransform();
    // Scale 1 makes screen pixels equal canvas units; without a rect, the huge width keeps lines
    // from being wrapped.
    return Layout(1.0f, rt ? rt->rect().width : 1e9f).height;
}

}  // namespace engine
