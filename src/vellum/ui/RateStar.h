#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/image/Sprite.h"
#include "engine/math/Color.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIImage.h"

namespace Vellum::UI {

/// One star of the rate dialog: three looks (default, lit, unlit), a short pop when it lights, and
/// the pointer events that carry its index to the dialog.
class RateStar : public engine::Cloneable<RateStar>,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler {
public:
    static constexpr float PopSeconds = 0.5f;

    /// 0-based position in the dialog.
    int index = 0;
    std::shared_ptr<engine::Sprite> defaultSprite, onSprite, offSprite;
    engine::Color defaultColor = engine::Color::white();
    engine::Color onColor = engine::Color::white();
    engine::Color offColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::UIImage> image;

    engine::UIEvent<int> onPointerDown, onPointerEnter, onPointerExit, onPointerUp;

    int Index() const { return index; }
    bool isOn() const { return lit; }

    void SetSprite(const std::shared_ptr<engine::Sprite>& sprite, engine::Color color);
    /// The default look; the lit flag is left as it is.
    void ShowDefault() { SetSprite(defaultSprite, defaultColor); }
    /// The lit look; a star that was not lit pops (scale 1.1 easing to 1 over half a second,
    /// unscaled time) when `animate`.
    void TurnOn(bool animate);
    void TurnOff();

    void Awake() override;
    void OnPointerDown(engine::PointerEventData&) override { onPointerDown.Invoke(index); }
    void OnPointerUp(engine::PointerEventData&) override { onPointerUp.Invoke(index); }
    void OnPointerEnter(engine::PointerEventData&) override { onPointerEnter.Invoke(index); }
    void OnPointerExit(engine::PointerEventData&) override { onPointerExit.Invoke(index); }
    void RemapReferences(const engine::CloneMap& map) override { image = map.Remap(image); }

private:
    engine::RoutineHandle pop;
    bool lit = false;
};

}  // namespace Vellum::UI
