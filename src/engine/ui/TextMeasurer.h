#pragma once
#include <string_view>

namespace engine {

/// Measures text for layout. The SDL layer measures with the real font; without one the
/// estimating measurer gives plausible sizes, so layout works in headless unit tests.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    /// Width in pixels of one line of UTF-8 text at a font size in pixels.
    virtual float LineWidth(std::string_view utf8, float pixelSize) = 0;
    /// Distance in pixels between baselines of consecutive lines at a font size in pixels.
    virtual float LineHeight(float pixelSize) = 0;
};

/// Estimates from character classes: narrow Latin about half an em, CJK and full-width one em.
class EstimatingTextMeasurer : public TextMeasurer {
public:
    float LineWidth(std::string_view utf8, float pixelSize) override;
    float LineHeight(float pixelSize) override { return pixelSize * 1.2f; }
};

/// The measurer UI text of the current engine uses: the one installed by the renderer, else the
/// estimating one.
TextMeasurer& ActiveTextMeasurer();
/// Installs a measurer for the current engine (nullptr restores the estimate); not owned.
void SetTextMeasurer(TextMeasurer* measurer);

}  // namespace engine
