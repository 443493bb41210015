#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

/// The question that guards the progress reset: only its yes button erases anything.
class ClearDataDialog : public engine::Cloneable<ClearDataDialog> {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// Erases all progress (the level flow's ClearData).
    std::function<void()> clearData;

    /// Hidden at once when created.
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override { canvasGroup = map.Remap(canvasGroup); }

    void Show();
    /// Closes the question without erasing (the no button, the back key).
    void Hide();
    bool IsShown() const { return shown_; }
    /// The yes button: closes the question and erases.
    void Confirm();

private:
    bool shown_ = false;
};
