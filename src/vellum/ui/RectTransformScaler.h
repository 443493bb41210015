#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Vellum::UI {

/// Scales its object uniformly so content designed for a preferred size fits its rect.
class RectTransformScaler : public engine::Cloneable<RectTransformScaler> {
public:
    enum class ScaleMode : std::int32_t {
        ExpandAndShrink = 0,
        ExpandOnly = 1,
        ShrinkOnly = 2
    };
    /// Canvas units; a side of 0 or less leaves that axis at 1.
    int prefferedSize[2] = {0, 0};
    ScaleMode scaleMode = ScaleMode::ExpandAndShrink;

    /// Takes the rect's current size (whole units) as the preferred size.
    void SetPreferredSizeWithCurrentSize();
    /// Sets the local scale to (c, c, 1) from the rect's size now.
    void Apply();

    void Start() override { Apply(); }
    void LateUpdate() override;

private:
    engine::Vector2 lastSize{-1.0f, -1.0f};
};

}  // namespace Vellum::UI
