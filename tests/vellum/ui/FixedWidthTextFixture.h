#pragma once
#include <string_view>

#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"

namespace testutil {

/// Every code point half an em wide and lines one em apart, so glyph places are easy to reckon.
class FixedWidthMeasurer : public engine::TextMeasurer {
public:
    float LineWidth(std::string_view utf8, float px) override {
        float n = 0;
        for (std::size_t i = 0; i < utf8.size(); ++n) engine::utf8::Next(utf8, i);
        return n * px * 0.5f;
    }
    float LineHeight(float px) override { return px; }
};

}  // namespace testutil
