#pragma once
#include "engine/core/Component.h"

/// Makes its own canvas group blink: fade in, a short hold, fade out, for as long as it lives.
class BlinkCanvas : public engine::Cloneable<BlinkCanvas> {
public:
    /// Seconds of each fade.
    float blinkInterval = 0.5f;

    void Start() override;
};
