/*
 * Each pop clones up to two templates under the canvas: a word that animates and destroys itself,
 * and a ring that this component animates and destroys. The two halves are independent, so a
 * missing word template still leaves the ring, and the reverse.
 */
#include "game/effects/PopTextMaker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "game/util/LerpUtil.h"

namespace {

engine::Routine Ring(engine::Ref<engine::UIImage> ring) {
    // Halfway through the eased time the ring is at scale 1.25 and alpha 0.375; it is destroyed
    // once fully transparent.
    engine::Routine grow = LerpUtil::LerpSineOut(PopTextMaker::RingSeconds, [ring](float t) {
        if (!ring) return;
        float s = engine::Mathf::Lerp(1.0f, 1.5f, t);
        ring->transform().SetLocalScale({s, s, 1.0f});
        ring->SetColor(engine::Color::Lerp({1, 1, 1, 0.75f}, {1, 1, 1, 0}, t));
    });
    co_await grow;
    if (ring) engine::Destroy(ring->gameObject());
}

}  // namespace

void PopTextMaker::Pop(engine::Vector2 p, PopText* popup) {
    engine::Transform* parent = canvas ? &canvas->transform() : nullptr;
    if (popup) {
        if (PopText* copy = engine::Instantiate(popup, parent)) {
            copy->gameObject()->SetActive(true);
            // The word converts pixels to canvas units itself, so it is given raw pixels: for p.y
            // = 800 it rises from 1000 to 1100.
            copy->Pop(p + engine::Vector2{0, 200}, p + engine::Vector2{0, 300});
        }
    }
    if (circleTemplate) {
        if (engine::UIImage* ring = engine::Instantiate(circleTemplate.get(), parent)) {
            ring->gameObject()->SetActive(true);
            if (auto* rt = ring->GetComponent<engine::RectTransform>()) {
                engine::Canvas* c = rt->canvas();
                float scale = c && c->scaleFactor() > 0.0f ? c->scaleFactor() : 1.0f;
                // Anchoring to the parent's lower left corner makes the anchored position count
                // from there, as screen pixels do.
                rt->SetAnchorMin({0, 0});
                rt->SetAnchorMax({0, 0});
                rt->SetAnchoredPosition({p.x / scale, p.y / scale});
            }
            // The ring's routine runs on this maker: it must outlive a pop-up that destroys itself.
            StartRoutine(Ring(engine::Ref<engine::UIImage>(ring)));
        }
    }
}

void PopTextMaker::RemapReferences(const engine::CloneMap& map) {
    canvas = map.Remap(canvas);
    matchTemplate = map.Remap(matchTemplate);
    nearTemplate = map.Remap(nearTemplate);
    circleTemplate = map.Remap(circleTemplate);
}
