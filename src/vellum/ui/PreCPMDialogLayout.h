#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UIText.h"
#include "vellum/ui/DialogWidgets.h"
#include "vellum/ui/RectTransformValuesContainer.h"

namespace Vellum::UI {

/// Fits the pre-consent dialog to the display each time it opens: the "Mobile" layout, larger
/// text and round corners at their drawn size below 6.2 inches, the "Tablet" layout otherwise.
class PreCPMDialogLayout : public engine::Cloneable<PreCPMDialogLayout> {
public:
    static constexpr float MobileInchLimit = 6.2f;
    static constexpr float MobileFontSize = 40.0f;
    static constexpr float TabletFontSize = 32.0f;
    static constexpr float TabletPixelsPerUnitMultiplier = 1.5f;

    engine::Ref<RectTranformValuesContainer> rects;
    std::vector<engine::Ref<CardImage>> roundeds;
    std::vector<engine::Ref<engine::UIText>> texts;

    /// Applies the layout for a display of this diagonal (inches).
    void Apply(float displayInches);
    void OnEnable() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Vellum::UI
