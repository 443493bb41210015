#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"

/// The ink-mixing lesson of the first picture: hint marks blink over the two inks, and a finger
/// shows the drag from each ink to the mixing point, over and over, until the first match.
class MixTutorial : public engine::Cloneable<MixTutorial> {
public:
    static constexpr float MinA = 0.0f;
    static constexpr float MaxA = 1.0f;
    /// Where the finger's tip sits relative to the point it shows (world units). Its height is
    /// toward the camera (+y): lower, it would draw under the palette and the inks it points at.
    static constexpr engine::Vector3 FingerOffset{0.75f, 0.75f, -1.0f};

    /// Hint marks that blink together.
    std::vector<engine::Ref<engine::SpriteRenderer>> sp;
    /// Hint texts; drawn above everything.
    std::vector<engine::Ref<engine::SpriteRenderer>> te;
    engine::Ref<engine::SpriteRenderer> finger;
    /// Seconds of one fade of the blink.
    float blinkInterval = 0.5f;
    engine::Ref<engine::GameObject> fromPoint1;
    engine::Ref<engine::GameObject> fromPoint2;
    engine::Ref<engine::GameObject> mixPoint;

    void Start() override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine Blink();
    engine::Routine FingerLoop();
    engine::Routine ShowDrag(engine::Vector3 from, engine::Vector3 to);
    void SetHintAlpha(float a);
    void SetFingerAlpha(float a);
};
