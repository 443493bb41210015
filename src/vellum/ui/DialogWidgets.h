#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "vellum/ui/DialogArt.h"

namespace Vellum::UI {

/// Keeps its image a card drawn at the rect's current size, so a dialog that changes height keeps
/// round corners.
class CardImage : public engine::Cloneable<CardImage> {
public:
    CardStyle style;
    /// Above 1 the corners and outline are drawn smaller (a denser display's look).
    float pixelsPerUnitMultiplier = 1.0f;
    void LateUpdate() override { Refresh(); }
    /// Redraws the card when the rect's size changed.
    void Refresh();

private:
    engine::Vector2 drawnSize{-1.0f, -1.0f};
    float drawnMultiplier = 1.0f;
};

/// Makes `rect` a card of `style`: an image kept drawn by a CardImage, first on its first frame on
/// screen (most dialogs of a run never show, and drawing every card up front was a quarter of
/// start-up). Returns the image.
engine::UIImage* AddCard(engine::RectTransform* rect, const CardStyle& style);

/// Makes `rect` a text of a dialog: it takes no presses, so the control under it does.
engine::UIText* AddLabel(engine::RectTransform* rect, float fontSize, engine::Color color, engine::TextAnchor anchor);

/// A new text of a dialog named `name`, centred at `position` of `parent`.
engine::UIText* AddText(const std::string& name, engine::RectTransform* parent, engine::Vector2 position,
                        engine::Vector2 size, float fontSize, engine::Color color, engine::TextAnchor anchor);

/// `text` with its "{app}" replaced by the product's name: forms written once for every game.
std::string WithProductName(std::string text);

/// The busy indicator's ring of dots: the dot at the spinner's angle is brightest and the ones
/// behind it fade, so each step of the RotationPanel on the same object moves the head one dot.
class SpinnerDots : public engine::Cloneable<SpinnerDots> {
public:
    std::vector<engine::Ref<engine::UIImage>> dots;  // clockwise from the top
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override {
        for (auto& d : dots) d = map.Remap(d);
    }
};

/// The dialogs' own event system for when no scene has one (start-up, before the first scene):
/// it stands aside while any other event system is active, so a press is never dispatched twice.
class FallbackEventSystem : public engine::EventSystem {
public:
    void Update() override;
};

}  // namespace Vellum::UI
