#include "platform/ads/TermsPrompt.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "platform/consent/FormParts.h"
#include "vellum/store/StoreManager.h"
#include "vellum/ui/DialogArt.h"
#include "vellum/ui/DialogWidgets.h"
#include "vellum/ui/LocalizationManager.h"

namespace platform::ads {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using Vellum::UI::AddText;
using Vellum::UI::WithProductName;

struct PromptTexts {
    const char* title;
    const char* body;
    const char* terms;
    const char* privacy;
    const char* accept;
};

// The prompt speaks the game's three languages; others read the English one.
PromptTexts TextsFor(const std::string& lang) {
    if (lang == "ja")
        return {"{app}へようこそ",
                "はじめる前に、利用規約とプライバシーポリシーをお読みください。ゲームのルールと、"
                "私たちと広告パートナーが端末の情報をどう使うかが書かれています。"
                "「同意してはじめる」を押すと、両方に同意したことになります。",
                "利用規約", "プライバシーポリシー", "同意してはじめる"};
    if (lang.rfind("zh", 0) == 0)
        return {"欢迎来到{app}",
                "开始之前，请阅读我们的服务条款和隐私政策。其中写明了游戏规则，以及我们和广告合作伙伴如何使用你设备上的"
                "信息。"
                "点击“同意并开始”即表示你同意这两项内容。",
                "服务条款", "隐私政策", "同意并开始"};
    return {"Welcome to {app}",
            "Before you start, please read our Terms of Service and Privacy Policy. They set out the rules of the "
            "game and how we and our ad partners use information from your device. By tapping \"Accept and play\" "
            "you agree to both.",
            "Terms of Service", "Privacy Policy", "Accept and play"};
}

const Color Ink{0.16f, 0.17f, 0.22f, 1.0f};
const Color Quiet{0.38f, 0.4f, 0.47f, 1.0f};
const Color Link{0.2f, 0.4f, 0.79f, 1.0f};

// A page the prompt points to: its name as a link, and its address under it, so a player who
// cannot open links still knows where the page is.
void PageLink(const std::string& name, RectTransform* card, float y, const char* caption, const std::string& url,
              void (*open)()) {
    Vellum::UI::CardStyle style;
    style.radius = 36.0f;
    style.outlineWidth = 0.0f;
    style.shadowDrop = 0.0f;
    style.fill = {0.93f, 0.95f, 1.0f, 1.0f};
    style.outline = style.fill;  // no hairline where the rounded edge is smoothed
    engine::Button* link = consent::FormButton(name, card, {0, y}, {840, 150}, style);
    auto* rt = link->gameObject()->GetComponent<RectTransform>();
    AddText("Label", rt, {0, 24}, {800, 70}, 44.0f, Link, engine::TextAnchor::MiddleCenter)->SetText(caption);
    AddText("Address", rt, {0, -36}, {800, 50}, 30.0f, Quiet, engine::TextAnchor::MiddleCenter)->SetText(url);
    link->onClick.AddListener([open] { open(); });
}

}  // namespace

engine::GameObject* TermsPrompt::Show(std::function<void()> accepted) {
    const PromptTexts texts = TextsFor(Vellum::UI::LocalizationManager::Instance().GetLanguage());
    const auto& store = Vellum::Store::StoreManager::Instance();
    const consent::FormShell shell = consent::ShowFormShell(std::string(Name), SortingOrder, {960, 1240});
    engine::GameObject* root = shell.root;
    RectTransform* card = shell.card;

    AddText("Title", card, {0, 500}, {840, 110}, 60.0f, Ink, engine::TextAnchor::MiddleCenter)
        ->SetText(WithProductName(texts.title));
    AddText("Body", card, {0, 250}, {840, 360}, 40.0f, Ink, engine::TextAnchor::UpperLeft)->SetText(texts.body);
    PageLink("TermsLink", card, -40.0f, texts.terms, store.termsOfServiceUrl,
             &Vellum::Store::StoreManager::OpenTermsOfService);
    PageLink("PrivacyLink", card, -220.0f, texts.privacy, store.privacyPolicyUrl,
             &Vellum::Store::StoreManager::OpenPrivacyPolicy);

    // One answer, even when the button is pressed twice before the prompt has gone.
    auto once = std::make_shared<bool>(false);
    // "Button": the name the framework's dialogs give their main answer, which the auto-player presses.
    engine::Button* accept = consent::FormAnswer("Button", card, -460, texts.accept, true);
    accept->onClick.AddListener([root, accepted, once] {
        if (*once) return;
        *once = true;
        engine::Destroy(root);
        if (accepted) accepted();
    });
    return root;
}

}  // namespace platform::ads
