#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "vellum/ui/DialogArt.h"

namespace platform::consent {

/// A consent screen of the stand-in services: a canvas over the game, dimmed, with a white card.
struct FormShell {
    engine::GameObject* root = nullptr;  ///< destroying it takes the screen away
    engine::RectTransform* card = nullptr;
};

/// A new screen named `name` at `sortingOrder`, its card `cardSize` large in the middle, with its
/// own pointer handling for when no scene has an event system yet.
FormShell ShowFormShell(const std::string& name, int sortingOrder, engine::Vector2 cardSize);

/// A button drawn as a card of `style`, centred at `position` of `parent`.
engine::Button* FormButton(const std::string& name, engine::RectTransform* parent, engine::Vector2 position,
                           engine::Vector2 size, const Vellum::UI::CardStyle& style);

/// An answer button of a card at height `y`: filled blue when `primary`, white otherwise.
engine::Button* FormAnswer(const std::string& name, engine::RectTransform* card, float y, const std::string& caption,
                           bool primary);

}  // namespace platform::consent
