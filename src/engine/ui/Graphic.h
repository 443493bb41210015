#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Canvas;
class RectTransform;

/// Something drawn on a canvas inside its RectTransform: a colour, a tint that selectables drive,
/// and whether the pointer can hit it.
class Graphic : public Component {
public:
    enum class Kind {
        Image,
        Text
    };
    virtual Kind kind() const = 0;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    /// Multiplies the colour while drawing; buttons set it for their pressed and disabled looks.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    /// Whether ray queries (and so the pointer) can hit this graphic.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
