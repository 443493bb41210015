#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

/// One palette skin's ink layout: the anchor points whose local positions are where the five
/// starting blobs sit on that palette.
class Palette : public engine::Cloneable<Palette> {
public:
    engine::Ref<engine::GameObject> RedPoint;
    engine::Ref<engine::GameObject> BluePoint;
    engine::Ref<engine::GameObject> GreenPoint;
    engine::Ref<engine::GameObject> YellowPoint;
    engine::Ref<engine::GameObject> WhitePoint;

    void RemapReferences(const engine::CloneMap& map) override;
};
