/*
 * Supplies text measurements from the measurer installed on the current engine, or from a shared
 * estimate when there is no engine or nothing is installed.
 */
#include "engine/ui/TextMeasurer.h"

#include "engine/core/Engine.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
// The per-engine slot for the installed measurer.
struct TextMeasurerSlot {
    TextMeasurer* installed = nullptr;
};
EstimatingTextMeasurer& Estimate() {
    static EstimatingTextMeasurer estimate;  // stateless
    return estimate;
}
}  // namespace

float EstimatingTextMeasurer::LineWidth(std::string_view text, float pixelSize) {
    float em = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = utf8::Next(text, i);
        // At 20 pixels "a b" adds up to 1.4 em, so 28 pixels.
        em += utf8::IsWide(c) ? 1.0f : (c == U' ' ? 0.3f : 0.55f);
    }
    return em * pixelSize;
}

TextMeasurer& ActiveTextMeasurer() {
    Engine* e = Engine::Current();
    if (e && e->Subsystem<TextMeasurerSlot>().installed) return *e->Subsystem<TextMeasurerSlot>().installed;
    return Estimate();
}

void SetTextMeasurer(TextMeasurer* measurer) {
    // Does nothing without a current engine. The raw pointer is kept, so the measurer must stay
    // alive while installed.
    if (Engine* e = Engine::Current()) e->Subsystem<TextMeasurerSlot>().installed = measurer;
}

}  // namespace engine
