#pragma once
#include <optional>
#include <string>
#include <vector>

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

    /// When true, "<...>" tags are markup and draw nothing (see displayText).
    bool richText() const { return richText_; }
    void SetRichText(bool v) { richText_ = v; }
    /// What is laid out and drawn: the text, without its tags when rich text is on.
    std::string displayText() const;

    /// Colours of single drawn glyphs (indexes among the glyphs, whitespace drawing none) that
    /// replace color() for them; glyphs past the end or without a value use color().
    const std::vector<std::optional<Color>>& glyphColors() const { return glyphColors_; }
    void SetGlyphColors(std::vector<std::optional<Color>> colors) { glyphColors_ = std::move(colors); }
    /// The colour glyph `index` is drawn in (before tint and alpha).
    Color GlyphColor(std::size_t index) const;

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
    bool richText_ = false;
    std::vector<std::optional<Color>> glyphColors_;
};

}  // namespace engine
