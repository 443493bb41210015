#include "platform/consent/ConsentForm.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/UIText.h"
#include "vellum/ui/DialogArt.h"
#include "vellum/ui/DialogWidgets.h"
#include "vellum/ui/LocalizationManager.h"

namespace platform::consent {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using Vellum::UI::AddText;
using Vellum::UI::WithProductName;

struct FormTexts {
    const char* title;
    const char* body;
    const char* purposes;
    const char* accept;
    const char* reject;
};

// The form speaks the game's three languages; others read the English one.
FormTexts TextsFor(const std::string& lang) {
    if (lang == "ja")
        return {"プライバシーの設定",
                "{app}"
                "と広告パートナーは、端末に保存された識別子などの情報を使って、広告を表示・計測し、ゲームを改善します。"
                "この選択は設定からいつでも変更できます。",
                "・端末への情報の保存とアクセス\n・パーソナライズされた広告\n・広告の効果測定\n・ゲームの改善",
                "同意する", "同意しない"};
    if (lang.rfind("zh", 0) == 0)
        return {"隐私选项",
                "{app}"
                "和我们的广告合作伙伴会使用设备上的标识符等信息来展示和衡量广告，并改进游戏。你可以随时在设置中更改此选"
                "择。",
                "・在设备上存储和访问信息\n・个性化广告\n・衡量广告效果\n・改进游戏", "同意", "不同意"};
    return {"Your privacy choices",
            "{app} and our ad partners use information on your device, such as identifiers, to show and measure ads "
            "and to improve the game. You can change this choice at any time in the settings.",
            "- Store and access information on your device\n- Personalised advertising\n- Measure ad performance\n"
            "- Improve the game",
            "Consent", "Do not consent"};
}

engine::Button* Answer(const std::string& name, RectTransform* card, float y, const char* caption, bool primary) {
    RectTransform* rt = engine::CreateUIObject(name, card);
    engine::Place(rt, {0.5f, 0.5f}, {0, y}, {640, 130});
    Vellum::UI::CardStyle style;
    style.radius = 60.0f;
    style.shadowDrop = 8.0f;
    if (primary) {
        style.fill = {0.2f, 0.4f, 0.79f, 1.0f};
        style.shadow = {0.12f, 0.26f, 0.55f, 1.0f};
    }
    auto* image = Vellum::UI::AddCard(rt, style);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    AddText("Label", rt, {0, 4}, {600, 110}, 46.0f, primary ? Color::white() : Color{0.2f, 0.4f, 0.79f, 1.0f},
            engine::TextAnchor::MiddleCenter)
        ->SetText(caption);
    return button;
}

}  // namespace

engine::GameObject* ConsentForm::Show(std::function<void(bool)> answered) {
    const FormTexts texts = TextsFor(Vellum::UI::LocalizationManager::Instance().GetLanguage());
    engine::GameObject* root = engine::CreateCanvas("ConsentForm", SortingOrder);
    auto* rootRect = root->GetComponent<RectTransform>();
    RectTransform* dim = engine::CreateUIObject("Dim", rootRect);
    dim->StretchToParent();
    dim->SetSizeDelta({4000, 4000});
    dim->gameObject()->AddComponent<engine::UIImage>()->SetColor({0.05f, 0.05f, 0.08f, 0.7f});

    RectTransform* card = engine::CreateUIObject("Card", rootRect);
    engine::Place(card, {0.5f, 0.5f}, {0, 0}, {960, 1180});
    Vellum::UI::CardStyle cardStyle;
    cardStyle.radius = 40.0f;
    Vellum::UI::AddCard(card, cardStyle);

    const Color ink{0.16f, 0.17f, 0.22f, 1.0f};
    AddText("Title", card, {0, 470}, {840, 110}, 60.0f, ink, engine::TextAnchor::MiddleCenter)->SetText(texts.title);
    AddText("Body", card, {0, 260}, {840, 300}, 38.0f, ink, engine::TextAnchor::UpperLeft)
        ->SetText(WithProductName(texts.body));
    AddText("Purposes", card, {0, 0}, {840, 220}, 38.0f, {0.3f, 0.32f, 0.4f, 1.0f}, engine::TextAnchor::UpperLeft)
        ->SetText(texts.purposes);

    // One answer, even when both buttons are pressed in one frame.
    auto once = std::make_shared<bool>(false);
    auto finish = [root, answered, once](bool consented) {
        if (*once) return;
        *once = true;
        engine::Destroy(root);
        if (answered) answered(consented);
    };
    Answer("Button", card, -270, texts.accept, true)->onClick.AddListener([finish] { finish(true); });
    Answer("RejectButton", card, -430, texts.reject, false)->onClick.AddListener([finish] { finish(false); });
    // Its own pointer handling for when no scene has an event system yet.
    engine::GameObject::Create("EventSystem", &root->transform())->AddComponent<Vellum::UI::FallbackEventSystem>();
    return root;
}

}  // namespace platform::consent
