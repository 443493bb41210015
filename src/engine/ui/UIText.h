#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

/// UTF-8 text drawn in its rect: a font size in canvas units, a colour, an anchor and wrapping.
class UIText : public Cloneable<UIText, Graphic> {
public:
    Kind kind() const override { return Kind::Text; }

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    /// Canvas units (reference pixels); the drawn size follows the canvas scale.
    float fontSize() const { return fontSize_; }
    void SetFontSize(float s) { fontSize_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    /// When true, lines break to fit the rect's width; otherwise they overflow it.
    bool wrap() const { return wrap_; }
    void SetWrap(bool w) { wrap_ = w; }
    /// Multiplies the font's line advance.
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }

    /// The lines at a canvas scale (screen pixels per canvas unit), measured by the active
    /// measurer, for a rect of `rectWidth` screen pixels.
    TextLayout Layout(float scale, float rectWidth) const;
    /// Width of the unwrapped text, canvas units.
    float preferredWidth() const;
    /// Height of the text wrapped to the current rect, canvas units.
    float preferredHeight() const;

private:
    std::string text_;
    float fontSize_ = 40.0f;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1.0f;
};

}  // namespace engine
