/*
 * Pop starts one routine on the component that places the image, animates it and finally destroys
 * the whole game object, so each instance serves a single pop.
 */
#include "game/effects/PopText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/util/LerpUtil.h"

namespace {

engine::Routine Run(PopText* self, engine::Vector2 from, engine::Vector2 to) {
    // Screen pixels to the canvas units the rect is placed in.
    auto* rt = self->GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rt ? rt->canvas() : nullptr;
    // Positions arrive in screen pixels and are divided by this: at a scale factor of 2, pixel 400
    // becomes 200 canvas units. Without a usable canvas the factor is 1.
    const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    if (rt) {
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
    }
    engine::Ref<engine::UIImage> image = self->text;
    if (image) image->SetColor(image->color().WithAlpha(1.0f));
    self->transform().SetLocalScale({PopText::StartScale, PopText::StartScale, 1.0f});
    engine::Ref<engine::RectTransform> rect(rt);
    engine::Ref<PopText> host(self);
    engine::Routine pop = LerpUtil::LerpSineOut(PopText::PopSeconds, [=](float t) {
        if (!host) return;
        engine::Vector2 p = engine::Vector2::Lerp(from, to, t);
        if (rect) rect->SetAnchoredPosition({p.x / scale, p.y / scale});
        if (t > 0.475f) {
            // Fade and shrink share the second half of the eased travel: at t = 0.75, a is 0.5,
            // giving alpha 0.5 and scale 1.125.
            float a = (t - 0.5f) * 2.0f;
            if (image) image->SetColor(image->color().WithAlpha(1.0f - a));
            float s = engine::Mathf::Lerp(PopText::StartScale, 1.0f, a);
            host->transform().SetLocalScale({s, s, 1.0f});
        }
    });
    co_await pop;
    engine::Destroy(self->gameObject());
}

}  // namespace

void PopText::Pop(engine::Vector2 fromScreenPos, engine::Vector2 toScreenPos) {
    StartRoutine(Run(this, fromScreenPos, toScreenPos));
}
