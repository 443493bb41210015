#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace Vellum::UI {

/// Keeps a rect's anchors inside the screen's safe area (clear of notches), from the anchors it had
/// before the first fitting.
class SafeAreaBounds : public engine::Cloneable<SafeAreaBounds> {
public:
    /// The rect to fit; this object's own rect when unset.
    engine::Ref<engine::RectTransform> _container;

    /// Restores the first anchors, then clamps each into the safe area's fraction of the screen.
    void ApplySafeArea();

    void Start() override { ApplySafeArea(); }
    void RemapReferences(const engine::CloneMap& map) override { _container = map.Remap(_container); }

private:
    std::optional<engine::Vector2> anchorMin;
    std::optional<engine::Vector2> anchorMax;
};

}  // namespace Vellum::UI
