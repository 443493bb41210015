#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace platform::consent {

/// A consent screen of the stand-in services: a canvas over the game, dimmed, with a white card.
struct FormShell {
    engine::GameObject* root = nullptr;  ///< destroying it takes the screen away
    engine::RectTransform* card = nullptr;
};

/// A new screen named `name` at `sortingOrder`, its card `cardSize` large in the middle.
FormShell ShowFormShell(const std::string& name, int sortingOrder, engine::Vector2 cardSize);

/// An answer button of a card at height `y`: filled blue when `primary`, white otherwise.
engine::Button* FormAnswer(const std::string& name, engine::RectTransform* card, float y, const std::string& caption,
                           bool primary);

}  // namespace platform::consent
