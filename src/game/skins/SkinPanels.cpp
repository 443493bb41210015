/*
 * Assembles two panels out of plain UI pieces, the paged skin selector and the unlock offer, and
 * hands each widget to a public field of the component that drives it. Both components sit on
 * objects that stay inactive while their fields are filled and are switched on last, so wiring
 * comes before activation. Button presses reach the components through captured engine::Ref
 * handles that are tested first, so a press after the component is gone does nothing. At run time
 * the selector holds the dialog in a field, while the dialog looks the selector up with
 * FindInstance.
 */
#include "game/skins/SkinPanels.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/image/Image.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/level/LevelExits.h"
#include "game/painting/Palette.h"
#include "game/scene/SceneUi.h"
#include "game/skins/GameSkinIcon.h"
#include "game/skins/GameSkinSelector.h"
#include "game/skins/PaletteSkins.h"
#include "game/skins/UnlockSkinDialog.h"
#include "game/util/ScrollRectSnap.h"
#include "vellum/ads/AdManager.h"

namespace {

using engine::GameObject;

// Shared by the viewport, the contents and the selector's own page width, which have to agree for
// a page to fill the window exactly. The 660 wide icon leaves 60 units of it free.
constexpr float kPageWidth = 720.0f;
constexpr engine::Color kPlate{1.0f, 0.62f, 0.4f, 1.0f};

// The skin's art, named after its sprite; a missing file still gives the skin its identity.
std::shared_ptr<engine::Sprite> SkinSprite(const std::string& name) {
    // A failed load is replaced by a 4 by 4 fully transparent sprite, so the caller gets a sprite
    // either way and the lists in BuildSkinSelector keep one entry per skin.
    auto sprite = engine::Resources::LoadSprite("skins/" + name);
    if (!sprite) {
        auto texture = std::make_shared<engine::Texture2D>(engine::Image(4, 4, engine::Color32{0, 0, 0, 0}), name);
        texture->Apply();
        sprite = engine::Sprite::Create(texture, engine::Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 100.0f, name);
    }
    // The name is set on loaded art too, because it is the key of the saved state: the dialog
    // passes the sprite's name to GameSkinSelector::GetState, which must see "palette_oval" and
    // not a path.
    sprite->SetName(name);
    return sprite;
}

// A coloured plate that is pressed as a whole.
GameObject* Plate(const std::string& name, engine::Transform* parent, engine::Vector2 at, engine::Vector2 size,
                  engine::Color color, std::function<void()> onClick) {
    // Image and button share one object, so the press area is the full `size`. Captions and
    // pictures are added by the callers as children of the returned object.
    GameObject* g = sceneui::Rect(name, parent, at, size);
    auto* plate = g->AddComponent<engine::UIImage>();
    plate->SetSprite(engine::Resources::LoadSprite("ui/panel"));
    plate->SetColor(color);
    auto* button = g->AddComponent<engine::Button>();
    button->SetTargetGraphic(plate);
    button->onClick.AddListener(std::move(onClick));
    return g;
}

// Makes the pattern for one page of the selector: frame, picture, name and lock under a single
// object that is itself the button. The children are stored in the icon's fields, so the icon can
// fill them per skin.
GameSkinIcon* IconTemplate(engine::Transform* parent) {
    GameObject* g = sceneui::Rect("SkinIcon", parent, {}, {660, 440});
    auto* icon = g->AddComponent<GameSkinIcon>();
    auto* frame = g->AddComponent<engine::UIImage>();
    frame->SetSprite(engine::Resources::LoadSprite("ui/skin_frame"));
    auto* button = g->AddComponent<engine::Button>();
    button->SetTargetGraphic(frame);
    engine::Ref<GameSkinIcon> self = icon;
    button->onClick.AddListener([self] {
        if (self) self->OnTap();
    });
    icon->skinImage = sceneui::Picture("SkinImage", &g->transform(), "", {0, 30}, {540, 302});
    icon->skinNameText = sceneui::Text("SkinName", &g->transform(), {0, -160}, {560, 80}, 58.0f);
    icon->lockMark = sceneui::Picture("Lock", &g->transform(), "ui/lock", {0, 30}, {170, 170})->gameObject();
    // Switched off so that the pattern itself does not show up among the panel's controls.
    g->SetActive(false);
    return icon;
}

// Builds the offer in its locked form. The component lives on a child of the panel rather than on
// the panel, so the visibility of the panel is controlled through canvasGroup alone.
UnlockSkinDialog* BuildDialog(engine::Transform* parent) {
    engine::CanvasGroup* group = sceneui::PanelFrame("UnlockSkinCanvas", parent, {920, 1240});
    engine::Transform* root = &group->transform();
    GameObject* dialogObject = sceneui::Rect("UnlockSkinDialog", root);
    // UnlockSkinDialog::Awake skips references that are null, so if it ran before the wiring
    // below, the panel would stay visible and the captions would stay unset without any error.
    dialogObject->SetActive(false);
    auto* dialog = dialogObject->AddComponent<UnlockSkinDialog>();
    engine::Ref<UnlockSkinDialog> d = dialog;
    dialog->canvasGroup = group;
    dialog->label = sceneui::Text("Title", root, {0, 470}, {820, 140}, 80.0f, {0.93f, 0.36f, 0.33f, 1.0f});
    dialog->paletteImage = sceneui::Picture("OfferedPalette", root, "", {0, 150}, {780, 437});

    GameObject* watch = Plate("WatchButton", root, {0, -200}, {640, 200}, kPlate, [d] {
        if (d) d->Unlock();
    });
    sceneui::Picture("Video", &watch->transform(), "ui/button_video", {-215, 0}, {150, 150});
    dialog->unlockPaletteText = sceneui::Text("Caption", &watch->transform(), {70, 30}, {440, 80}, 52.0f);
    dialog->buttonLabel = sceneui::Text("Views", &watch->transform(), {70, -45}, {440, 70}, 54.0f);
    // The list takes the plate itself and not its caption, since UnlockSkinDialog::Update looks
    // for the Button component on exactly this object.
    dialog->preUnlockButtons = {watch};

    // Occupies the same spot as the watch control. The dialog keeps just one of the two lists
    // active, and this button leaves through NoThanks as well, so both ways out end in the same
    // onFinish.
    GameObject* next = sceneui::Button("button_next", root, {0, -200}, [d] {
        if (d) d->NoThanks();
    }, {220, 220});
    dialog->afterUnlockButtons = {next};

    // The outer object carries the fading group and the inner one the plate, so plate and caption
    // fade in as one.
    GameObject* noThanks = sceneui::Rect("NoThanks", root, {0, -440}, {520, 120});
    auto* noThanksGroup = noThanks->AddComponent<engine::CanvasGroup>();
    GameObject* noThanksButton = Plate("NoThanksButton", &noThanks->transform(), {}, {520, 120},
                                       {0.93f, 0.87f, 0.82f, 1.0f}, [d] {
                                           if (d) d->NoThanks();
                                       });
    dialog->nothanksText = sceneui::Text("Caption", &noThanksButton->transform(), {}, {500, 110}, 54.0f);
    dialog->noThanksCanvasGroup = noThanksGroup;
    dialogObject->SetActive(true);
    return dialog;
}

}  // namespace

GameSkinSelector* BuildSkinSelector(engine::Transform* ui, engine::SpriteRenderer* board) {
    // Created at the scene root and not under `ui`, because the ink positions are world x and z; a
    // scaled or shifted canvas above them would move the inks off their wells.
    GameObject* layouts = GameObject::Create("PaletteSkins");
    engine::CanvasGroup* group = sceneui::PanelFrame("SkinSelectCanvas", ui, {960, 1320});
    engine::Transform* root = &group->transform();
    GameObject* selectorObject = sceneui::Rect("GameSkinSelector", root);
    selectorObject->SetActive(false);
    auto* selector = selectorObject->AddComponent<GameSkinSelector>();
    engine::Ref<GameSkinSelector> s = selector;
    // Three parallel lists filled in one pass: index 0 is the Oval sprite, the Oval name and the
    // Oval layout. Anything that adds or reorders skins has to keep the three in step.
    for (const PaletteSkinDef& def : PaletteSkins()) {
        selector->skins.push_back(SkinSprite(def.sprite));
        selector->skinNames.push_back(def.skinName);
        selector->palettes.emplace_back(BuildPaletteLayout(def, &layouts->transform()));
    }
    selector->palette = board;
    selector->canvasGroup = group;
    selector->pageWidth = kPageWidth;
    selector->titleLabel = sceneui::Text("Title", root, {0, 540}, {700, 130}, 92.0f, {0.93f, 0.36f, 0.33f, 1.0f});

    // The mask sits on a window one page wide, so when a page is aligned its neighbours fall
    // outside and are clipped.
    GameObject* viewport = sceneui::Rect("Viewport", root, {0, 140}, {kPageWidth, 480});
    viewport->AddComponent<engine::RectMask>();
    GameObject* contents = sceneui::Rect("Contents", &viewport->transform(), {0, 0}, {kPageWidth, 480});
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(viewport->GetComponent<engine::RectTransform>());
    scroll->SetContent(contents->GetComponent<engine::RectTransform>());
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    selector->scrollRect = scroll;
    selector->contents = contents->GetComponent<engine::RectTransform>();
    selector->snap = viewport->AddComponent<ScrollRectSnap>();
    selector->skinIconTemplate = IconTemplate(root);

    // currentPage is read at the time of the press. On page 0 this asks for page -1, and the right
    // arrow on the last of ten pages asks for page 10; the range is left to ToPage.
    sceneui::Button("button_page_left", root, {-410, 140}, [s] {
        if (s) s->ToPage(s->currentPage - 1);
    }, {110, 110});
    sceneui::Button("button_page_right", root, {410, 140}, [s] {
        if (s) s->ToPage(s->currentPage + 1);
    }, {110, 110});
    sceneui::Button("button_back", root, {400, 580}, [s] {
        if (s) s->Hide();
    }, {120, 120});

    // Under the pages, one control at a time: the skin in use, a skin to use, a skin to unlock.
    selector->selectedButton = sceneui::Picture("InUse", root, "ui/okStar", {0, -300}, {200, 200})->gameObject();
    selector->selectButton = sceneui::Button("button_done", root, {0, -300}, [s] {
        if (s) s->Select();
    }, {210, 210});
    GameObject* unlock = Plate("UnlockButton", root, {0, -300}, {640, 200}, kPlate, [s] {
        if (s) s->Unlock();
    });
    sceneui::Picture("Video", &unlock->transform(), "ui/button_video", {-215, 0}, {150, 150});
    selector->unlockLabel = sceneui::Text("Caption", &unlock->transform(), {70, 30}, {440, 80}, 52.0f);
    selector->buttonLabel = sceneui::Text("Views", &unlock->transform(), {70, -45}, {440, 70}, 54.0f);
    selector->unlockButton = unlock;
    // The three controls overlap at the same place, so only the in-use mark starts active.
    selector->selectButton->SetActive(false);
    unlock->SetActive(false);

    // Parented to the canvas and not to the selector's panel, so that the offer can be shown while
    // the selector is hidden.
    selector->unlockSkinDialog = BuildDialog(ui);
    // A function rather than a stored value, since the answer changes as videos load; the dialog
    // asks again on each update while it is up.
    selector->isRewardedVideoLoaded = [] { return Vellum::Ads::AdManager::Instance().IsRewardBasedVideoLoaded(); };
    // The same video call as the level's skip, through the ad manager.
    selector->showRewardedVideo = LevelExits::Shipped().showRewardedVideo;
    selectorObject->SetActive(true);
    return selector;
}
