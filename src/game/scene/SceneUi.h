#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

/// Small builders for the screens the scene code lays out, in 1080 x 1920 reference pixels
/// measured from the centre of the parent rect.
namespace sceneui {

engine::GameObject* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 position = {},
                         engine::Vector2 size = {1080, 1920});
engine::CanvasGroup* Group(const std::string& name, engine::Transform* parent);
engine::UIText* Text(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                     engine::Vector2 size = {800, 120}, float fontSize = 64.0f,
                     engine::Color color = {0.24f, 0.17f, 0.13f, 1.0f});
/// A picture that does not catch the pointer (decoration, backdrops).
engine::UIImage* Picture(const std::string& name, engine::Transform* parent, const std::string& spritePath,
                         engine::Vector2 position, engine::Vector2 size);
/// A round button drawn with the sprite ui/<art>.
engine::GameObject* Button(const std::string& art, engine::Transform* parent, engine::Vector2 position,
                           std::function<void()> onClick, engine::Vector2 size = {200, 200});
/// A button with a caption under it.
engine::GameObject* LabelledButton(const std::string& art, const std::string& caption, engine::Transform* parent,
                                   engine::Vector2 position, std::function<void()> onClick);
/// A panel's frame: a card on a dimmed screen, the way every panel of the game looks. The dim
/// covers the whole screen and catches the pointer, so no press reaches the level underneath.
engine::CanvasGroup* PanelFrame(const std::string& name, engine::Transform* parent, engine::Vector2 cardSize);

}  // namespace sceneui
