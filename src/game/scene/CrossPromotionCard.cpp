/*
 * Builds the card's object tree from the outside in: a root with a canvas group, a safe area, a
 * button drawn as a panel, and inside it the clip above the title. The player component goes on
 * the root once the tree is complete and is returned, so the caller can start it.
 */
#include "game/scene/CrossPromotionCard.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/video/VideoPlayer.h"
#include "game/scene/SceneUi.h"
#include "vellum/cross_promotion/UIVideoPlayer.h"

namespace {

// Reference pixels of the design frame: in the strip between the canvas's right edge (x 396) and
// the screen's, under the top row of controls and above the Done control, so it covers neither.
constexpr engine::Vector2 CardPosition{468, 480};
// Centred on x 468, the width of 140 spans 398 to 538: clear of the canvas edge at 396 and inside
// the design frame's edge at 540.
constexpr engine::Vector2 CardSize{140, 196};
constexpr engine::Vector2 ClipSize{120, 120};

}  // namespace

Vellum::CrossPromotion::CrossPromotionAdPlayer* BuildCrossPromotionCard(engine::Transform* ui) {
    engine::GameObject* root = sceneui::Rect("CrossPromotion", ui);
    root->AddComponent<engine::CanvasGroup>();
    engine::GameObject* safeArea = sceneui::Rect("SafeArea", &root->transform());

    engine::GameObject* button =
        sceneui::Rect("CrossPromotionAdButton", &safeArea->transform(), CardPosition, CardSize);
    auto* card = button->AddComponent<engine::UIImage>();
    card->SetSprite(engine::Resources::LoadSprite("ui/panel"));
    button->AddComponent<engine::Button>()->SetTargetGraphic(card);

    engine::GameObject* middle = sceneui::Rect("Middle", &button->transform(), {0, 24}, ClipSize);
    engine::GameObject* clip = sceneui::Rect("CrossPromotionAd", &middle->transform(), {}, ClipSize);
    // Lets presses on the clip reach the button's panel behind it.
    clip->AddComponent<engine::UIImage>()->SetRaycastTarget(false);
    clip->AddComponent<engine::VideoPlayer>();
    clip->AddComponent<Vellum::CrossPromotion::UIVideoPlayer>();

    // The card reaches 98 up and down from its middle. The clip spans -36 to 84 and this title box
    // -88 to -44, which leaves a gap of 8 between them.
    engine::GameObject* bottom = sceneui::Rect("Bottom", &button->transform(), {0, -66}, {CardSize.x, 44});
    sceneui::Text("TitleLabel", &bottom->transform(), {}, {CardSize.x - 10, 44}, 24.0f);

    auto* player = root->AddComponent<Vellum::CrossPromotion::CrossPromotionAdPlayer>();
    player->playOnStart = false;
    return player;
}
