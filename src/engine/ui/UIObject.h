#pragma once
#include <string>

#include "engine/math/Vector2.h"

namespace engine {

class GameObject;
class RectTransform;

/// A new object with a RectTransform under `parent` (nullptr = scene root).
RectTransform* CreateUIObject(std::string name, RectTransform* parent = nullptr);
/// A root object with a Canvas and its RectTransform; an EventSystem is not included.
GameObject* CreateCanvas(std::string name = "Canvas", int sortingOrder = 0);
/// Places a rect by its anchors and pivot at one point of the parent: anchored position and size
/// in canvas units.
void Place(RectTransform* rt, Vector2 anchor, Vector2 anchoredPosition, Vector2 size, Vector2 pivot = {0.5f, 0.5f});

}  // namespace engine
