/*
 * Builds the consent dialog in the player's language and reports a single yes-or-no answer. Show
 * picks a set of texts, has ShowFormShell make the canvas and its card, lays the title, body,
 * purposes and two buttons on the card, and returns the canvas root. Both buttons lead to one
 * shared handler, which removes the dialog before it passes the answer on.
 */
#include "platform/consent/ConsentForm.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "platform/consent/FormParts.h"
#include "vellum/ui/DialogWidgets.h"
#include "vellum/ui/LocalizationManager.h"

namespace platform::consent {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using Vellum::UI::AddText;
using Vellum::UI::WithProductName;

// The pointers refer to string literals, so a FormTexts can be copied and returned freely and owns
// nothing.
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
    // Matches the prefix, so regional codes such as "zh-CN" and "zh-TW" both get this text, while
    // Japanese needs exactly "ja".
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

}  // namespace

engine::GameObject* ConsentForm::Show(std::function<void(bool)> answered) {
    const FormTexts texts = TextsFor(Vellum::UI::LocalizationManager::Instance().GetLanguage());
    const FormShell shell = ShowFormShell("ConsentForm", SortingOrder, {960, 1180});
    engine::GameObject* root = shell.root;
    RectTransform* card = shell.card;

    const Color ink{0.16f, 0.17f, 0.22f, 1.0f};
    AddText("Title", card, {0, 470}, {840, 110}, 60.0f, ink, engine::TextAnchor::MiddleCenter)->SetText(texts.title);
    AddText("Body", card, {0, 260}, {840, 300}, 38.0f, ink, engine::TextAnchor::UpperLeft)
        ->SetText(WithProductName(texts.body));
    AddText("Purposes", card, {0, 0}, {840, 220}, 38.0f, {0.3f, 0.32f, 0.4f, 1.0f}, engine::TextAnchor::UpperLeft)
        ->SetText(texts.purposes);

    // One answer, even when both buttons are pressed in one frame.
    auto once = std::make_shared<bool>(false);
    // Each button keeps its own copy of this handler, so the flag is held through a shared
    // pointer; a bool captured by value would be separate for each button.
    auto finish = [root, answered, once](bool consented) {
        if (*once) return;
        *once = true;
        engine::Destroy(root);
        if (answered) answered(consented);
    };
    // With a height of 130 the buttons span -335 to -205 and -495 to -365, which leaves a gap of
    // 30 between them and keeps both above the card's lower edge at -590.
    FormAnswer("Button", card, -270, texts.accept, true)->onClick.AddListener([finish] { finish(true); });
    FormAnswer("RejectButton", card, -430, texts.reject, false)->onClick.AddListener([finish] { finish(false); });
    return root;
}

}  // namespace platform::consent
