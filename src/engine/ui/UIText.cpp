#include "engine/ui/UIText.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"

namespace engine {

TextLayout UIText::Layout(float scale, float rectWidth) const {
    return LayoutText(text_, fontSize_ * scale, rectWidth, wrap_, ActiveTextMeasurer(), lineSpacing_);
}

float UIText::preferredWidth() const {
    return LayoutText(text_, fontSize_, 0.0f, false, ActiveTextMeasurer(), lineSpacing_).width;
}

float UIText::preferredHeight() const {
    RectTransform* rt = rectTransform();
    return Layout(1.0f, rt ? rt->rect().width : 1e9f).height;
}

}  // namespace engine
