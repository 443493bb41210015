/*
 * Builds UI objects in layers. Each builder starts from Rect, directly or through another builder,
 * then adds the component it is for and hands back that component or its object. Nothing is
 * remembered here: an object's place in the scene comes only from the parent passed in. Text and
 * pictures are set to let the pointer through, while a button's image and a panel's dim are left
 * able to catch it.
 */
#include "game/scene/SceneUi.h"

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace sceneui {

engine::GameObject* Rect(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                         engine::Vector2 size) {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    auto* rect = g->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return g;
}

engine::CanvasGroup* Group(const std::string& name, engine::Transform* parent) {
    // Position and size come from the defaults in the header, so a group starts centred at 1080 x
    // 1920 until its caller resizes it.
    return Rect(name, parent)->AddComponent<engine::CanvasGroup>();
}

engine::UIText* Text(const std::string& name, engine::Transform* parent, engine::Vector2 position, engine::Vector2 size,
                     float fontSize, engine::Color color) {
    auto* text = Rect(name, parent, position, size)->AddComponent<engine::UIText>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Lets a press through to the control beneath, so a label never blocks the button it lies on.
    text->SetRaycastTarget(false);
    return text;
}

engine::UIImage* Picture(const std::string& name, engine::Transform* parent, const std::string& spritePath,
                         engine::Vector2 position, engine::Vector2 size) {
    auto* image = Rect(name, parent, position, size)->AddComponent<engine::UIImage>();
    // An empty path leaves the image without a sprite and tries no load.
    if (!spritePath.empty()) image->SetSprite(engine::Resources::LoadSprite(spritePath));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

engine::GameObject* Button(const std::string& art, engine::Transform* parent, engine::Vector2 position,
                           std::function<void()> onClick, engine::Vector2 size) {
    engine::GameObject* g = Rect(art, parent, position, size);
    // Built here and not through Picture, which would turn the raycast off and leave the button
    // without a graphic to press.
    auto* image = g->AddComponent<engine::UIImage>();
    image->SetSprite(engine::Resources::LoadSprite("ui/" + art));
    image->SetPreserveAspect(true);
    auto* button = g->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    button->onClick.AddListener(std::move(onClick));
    return g;
}

engine::GameObject* LabelledButton(const std::string& art, const std::string& caption, engine::Transform* parent,
                                   engine::Vector2 position, std::function<void()> onClick) {
    engine::GameObject* g = Button(art, parent, position, std::move(onClick));
    // The button has the default 200 px height, so its lower edge is at -100; a caption 80 high
    // centred at -140 spans -100 to -180 and starts right at that edge.
    Text("Caption", &g->transform(), {0, -140}, {360, 80}, 52.0f);
    g->transform().Find("Caption")->gameObject()->GetComponent<engine::UIText>()->SetText(caption);
    return g;
}

engine::CanvasGroup* PanelFrame(const std::string& name, engine::Transform* parent, engine::Vector2 cardSize) {
    engine::CanvasGroup* group = Group(name, parent);
    // The dim covers the whole screen, not only the design frame, so no press gets past it.
    group->GetComponent<engine::RectTransform>()->StretchToParent();
    engine::GameObject* dimObject = Rect("Dim", &group->transform());
    dimObject->GetComponent<engine::RectTransform>()->StretchToParent();
    auto* dim = dimObject->AddComponent<engine::UIImage>();
    dim->SetColor({0.1f, 0.07f, 0.05f, 0.55f});  // catches the pointer, so the level underneath rests
    // Picture turns the raycast off, so a press on the card lands on the dim behind it and still
    // stays out of the level.
    auto* card = Picture("Card", &group->transform(), "ui/panel", {0, 0}, cardSize);
    // Undoes what Picture set: the frame art must fill cardSize whatever its proportions.
    card->SetPreserveAspect(false);
    return group;
}

}  // namespace sceneui
