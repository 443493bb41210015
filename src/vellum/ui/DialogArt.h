#pragma once
#include <memory>

#include "engine/image/Sprite.h"
#include "engine/math/Color.h"

namespace Vellum::UI {

/// How a drawn card looks: fill, outline and a drop shadow under it, in pixels of the card's size.
struct CardStyle {
    engine::Color fill = engine::Color::white();
    engine::Color outline{0.23f, 0.16f, 0.13f, 1.0f};
    engine::Color shadow{0.91f, 0.87f, 0.82f, 1.0f};
    float radius = 48.0f;
    float outlineWidth = 6.0f;
    float shadowDrop = 12.0f;
};

/// The framework dialogs' art, drawn in code at the exact size it is shown so corners stay round
/// whatever the card's proportions: rounded cards and pills, and the spinner's dot.
class DialogArt {
public:
    /// A width x height card (pixels = canvas units), made once per size and style.
    static std::shared_ptr<engine::Sprite> Card(int width, int height, const CardStyle& style);
    /// A filled disc with a soft edge.
    static std::shared_ptr<engine::Sprite> Disc(int diameter, engine::Color color);
};

}  // namespace Vellum::UI
