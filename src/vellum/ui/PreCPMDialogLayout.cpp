/*
 * Switches a dialog's rects, font sizes and card corners between two arrangements by display size,
 * anew at each enable.
 */
#include "vellum/ui/PreCPMDialogLayout.h"

#include "vellum/common/ScreenUtility.h"

namespace Vellum::UI {

void PreCPMDialogLayout::Apply(float inches) {
    // Exactly 6.2 inches counts as a tablet.
    const bool mobile = inches < MobileInchLimit;
    // The container must hold layouts with these exact names; otherwise the rects keep their
    // values while the rest still changes.
    if (RectTranformValuesContainer* container = rects.get()) container->ApplyRectTransform(mobile ? "Mobile" : "Tablet");
    for (const auto& text : texts)
        if (engine::UIText* t = text.get()) t->SetFontSize(mobile ? MobileFontSize : TabletFontSize);
    for (const auto& rounded : roundeds)
        if (CardImage* card = rounded.get()) card->pixelsPerUnitMultiplier = mobile ? 1.0f : TabletPixelsPerUnitMultiplier;
}

void PreCPMDialogLayout::OnEnable() { Apply(ScreenUtility::GetDisplayInchSize()); }

void PreCPMDialogLayout::RemapReferences(const engine::CloneMap& map) {
    rects = map.Remap(rects);
    for (auto& r : roundeds) r = map.Remap(r);
    for (auto& t : texts) t = map.Remap(t);
}

}  // namespace Vellum::UI
