#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/effects/PopText.h"
#include "vellum/common/AutoCreateSingletonBehaviour.h"

/// Makes the pop-up words and their expanding ring at a screen point; one per scene (one made on
/// demand has no templates and pops nothing).
class PopTextMaker : public engine::Cloneable<PopTextMaker, Vellum::AutoCreateSingletonBehaviour<PopTextMaker>> {
public:
    static constexpr float RingSeconds = 0.95f;

    engine::Ref<engine::RectTransform> canvas;
    engine::Ref<PopText> matchTemplate;
    engine::Ref<PopText> nearTemplate;
    engine::Ref<engine::UIImage> circleTemplate;

    /// A copy of `popup` rising from 200 to 300 pixels above `p`, and a ring at `p`.
    void Pop(engine::Vector2 p, PopText* popup);
    void PopMatch(engine::Vector2 fromScreenPos) { Pop(fromScreenPos, matchTemplate.get()); }
    void PopNear(engine::Vector2 fromScreenPos) { Pop(fromScreenPos, nearTemplate.get()); }

    void RemapReferences(const engine::CloneMap& map) override;
};
