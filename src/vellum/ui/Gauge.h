#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Vellum::UI {

/// A progress bar: a ratio from 0 to 1 sizes its bar inside the bar's parent, along the axis the
/// bar's pivot sits on an edge of; an optional label shows a text.
class Gauge : public engine::Cloneable<Gauge> {
public:
    engine::Ref<engine::RectTransform> bar;
    engine::Ref<engine::UIText> label;

    /// Clamped to 0 ... 1; resizes the bar (width for a left or right pivot, else height for a
    /// bottom or top pivot, else nothing).
    void SetRatio(float ratio);
    float GetRatio() const { return ratio; }
    /// Sets the label's text when there is a label.
    void SetLabel(const std::string& text);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    float ratio = 1.0f;
};

}  // namespace Vellum::UI
