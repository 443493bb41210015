/*
 * Shows prebuilt panels over a shared backdrop and reports the user's answer through a callback. A
 * typical Show method fills in localized texts, rewires the buttons and activates the backdrop
 * with its panel; a later button press or star event runs the caller's action. Init has to run
 * once before the stars respond. The rating path shares two fields: `rated` holds the pending
 * receiver and `starUnderFinger` follows the press, and both are reset when a release reports a
 * score.
 */
#include "vellum/ui/TopDialogs.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "vellum/ui/LocalizationManager.h"
#include "vellum/ui/UIExtensions.h"

namespace Vellum::UI {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* g = object.get()) g->SetActive(active);
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains `from` is not
    // replaced again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Only the latest caller's action is wired.
void Rewire(const engine::Ref<engine::Button>& button, std::function<void()> action) {
    engine::Button* b = button.get();
    if (!b) return;
    // Clearing comes before the test of `action`, so an empty action leaves the button without
    // listeners.
    b->onClick.RemoveAllListeners();
    if (action) b->onClick.AddListener(std::move(action));
}

}  // namespace

void TopDialogs::Init() {
    engine::DontDestroyOnLoad(gameObject());
    HideAll();
    for (const auto& ref : ratedStars) {
        RateStar* star = ref.get();
        if (!star) continue;
        // The index is read once here and captured, so a star must have its final index before
        // Init. Calling Init twice would add a second set of listeners.
        const int i = star->Index();
        // The listeners hold a Ref and test it, so an event that arrives after the panel set is
        // gone does nothing.
        engine::Ref<TopDialogs> self(this);
        star->onPointerEnter.AddListener([self, i](int) {
            if (self) self->OnPointerEnterAtStar(i);
        });
        star->onPointerExit.AddListener([self, i](int) {
            if (self) self->OnPointerExitAtStar(i);
        });
        star->onPointerDown.AddListener([self, i](int) {
            if (self) self->OnPointerDownAtStar(i);
        });
        star->onPointerUp.AddListener([self, i](int) {
            if (self) self->OnPointerUpAtStar(i);
        });
    }
}

void TopDialogs::HideAll() {
    for (auto* part : {&background, &indicatior, &preCMP, &iconDialog, &rate}) SetActive(*part, false);
}

void TopDialogs::ShowBackground() { SetActive(background, true); }

void TopDialogs::ShowIndicator() {
    ShowBackground();
    SetActive(indicatior, true);
}

void TopDialogs::HideIndicator() { SetActive(background, false); }

std::string TopDialogs::DescriptionText(const char* key) const {
    LocalizationManager& texts = LocalizationManager::Instance();
    // The texts carry line breaks as a backslash followed by "n", which become real newlines here.
    std::string text = ReplaceAll(texts.Get(key), "\\n", "\n");
    text = ReplaceAll(text, "{app_name}", engine::Application::productName());
    // Spaces are converted last so that those in the inserted product name are covered too.
    return texts.ReplaceSpaceIfAsianLanguage(text);
}

void TopDialogs::SetDescription(RegexHypertext& label, const std::string& text, bool withLinks) {
    LocalizationManager& texts = LocalizationManager::Instance();
    // The label is reused by later calls, so links from an earlier text are dropped before new
    // ones are added.
    label.RemoveListeners();
    label.SetText(text);
    // Asian languages get 10% more line spacing; the value is set on both branches because the
    // label may still hold the other one.
    label.SetLineSpacing(LocalizationManager::IsAsianLanguage(texts.GetLanguage()) ? 1.1f : 1.0f);
    if (!withLinks) return;
    engine::Ref<TopDialogs> self(this);
    label.OnClick(texts.Get(KeyForTermsOfService), linkColor, [self](const std::string&) {
        if (self) self->Open(OutsidePage::TermsOfService);
    });
    label.OnClick(texts.Get(KeyForPrivacyPolicy), linkColor, [self](const std::string&) {
        if (self) self->Open(OutsidePage::PrivacyPolicy);
    });
}

void TopDialogs::Open(OutsidePage page) {
    if (openPage) {
        openPage(page);
        return;
    }
    engine::Log::Warning("TopDialogs: no page opener is set; the page is not opened");
}

void TopDialogs::ShowPreCMPDialog(std::function<void()> accepted) {
    LocalizationManager& texts = LocalizationManager::Instance();
    if (RegexHypertext* label = preCMPDescriptionLabel.get())
        SetDescription(*label, DescriptionText(KeyForCmpDescription), true);
    if (engine::UIText* label = preCMPButtonLabel.get()) label->SetText(texts.Get(KeyForCmpAccept));
    engine::Ref<TopDialogs> self(this);
    Rewire(preCMPButton, [self, accepted] {
        // The callback runs before the dialog is hidden, and `self` is tested after it, which
        // covers a callback that destroys the panel set.
        if (accepted) accepted();
        if (self) SetActive(self->preCMP, false);
    });
    Rewire(backgroundButton, nullptr);  // tapping outside does nothing
    ShowBackground();
    SetActive(preCMP, true);
}

void TopDialogs::ShowConsentDialog(std::function<void()> accepted) {
    LocalizationManager& texts = LocalizationManager::Instance();
    // The consent and update dialogs share this card, so each sets its own height: 900 here, 600
    // for the update. Without this, the card would keep the height of whichever was shown last.
    if (engine::GameObject* dialog = iconDialog.get())
        if (auto* rect = dialog->GetComponent<engine::RectTransform>())
            UIExtensions::SetDeltaHeight(*rect, ConsentDialogHeight);
    if (RegexHypertext* label = iconDialogDescriptionLabel.get())
        SetDescription(*label, DescriptionText(KeyForBaseDesc), true);
    if (engine::UIText* label = iconDialogButtonLabel.get()) label->SetText(texts.Get(KeyForBaseAccept));
    engine::Ref<TopDialogs> self(this);
    Rewire(iconDialogButton, [self, accepted] {
        if (accepted) accepted();
        if (self) SetActive(self->iconDialog, false);
    });
    Rewire(backgroundButton, nullptr);
    ShowBackground();
    SetActive(iconDialog, true);
}

void TopDialogs::ShowUpdateDialog() {
    LocalizationManager& texts = LocalizationManager::Instance();
    if (engine::GameObject* dialog = iconDialog.get())
        if (auto* rect = dialog->GetComponent<engine::RectTransform>())
            UIExtensions::SetDeltaHeight(*rect, UpdateDialogHeight);
    if (RegexHypertext* label = iconDialogDescriptionLabel.get())
        SetDescription(*label, ReplaceAll(texts.Get(KeyForUpdateDescription), "\\n", "\n"), false);
    if (engine::UIText* label = iconDialogButtonLabel.get()) label->SetText(texts.Get(KeyForUpdateButton));
    engine::Ref<TopDialogs> self(this);
    // There is no callback to run and nothing hides the card, so repeated presses ask for the
    // store page again.
    Rewire(iconDialogButton, [self] {
        if (self) self->Open(OutsidePage::StorePage);
    });
    Rewire(backgroundButton, nullptr);
    ShowBackground();
    SetActive(iconDialog, true);
}

void TopDialogs::ShowPreATTDialog(std::function<void()> accepted) {
    // The tracking-permission flow belongs to a platform this build does not run on: its dialog
    // completes at once, as the platform's would report.
    done = std::move(accepted);
    ShowBackground();
    CompleteTracking();
}

void TopDialogs::ShowATTDialog(std::function<void()> onDone) {
    done = std::move(onDone);
    CompleteTracking();
}

void TopDialogs::CompleteTracking() {
    // The callback is moved out and the field cleared before the call. It therefore runs once, and
    // a callback that starts another tracking dialog can store its own `done` without having it
    // wiped afterwards.
    auto pending = std::move(done);
    done = nullptr;
    if (pending) pending();
}

void TopDialogs::ShowRateDialog(std::function<void(int)> onRated, std::function<void()> canceled) {
    SetRateDialogLabel(LocalizationManager::Instance().Get(KeyForRateTitle));
    // The stars are reused, so the lighting left by an earlier rating is reset before the panel
    // appears.
    for (const auto& ref : ratedStars)
        if (RateStar* star = ref.get()) star->ShowDefault();
    rated = std::move(onRated);
    // -1 means no press is in progress; a leftover index would make mere hovering count as a
    // choice.
    starUnderFinger = -1;
    engine::Ref<TopDialogs> self(this);
    // Pressing the backdrop is the way to cancel: the panel goes first, then the caller is told.
    Rewire(backgroundButton, [self, canceled] {
        if (self) SetActive(self->rate, false);
        if (canceled) canceled();
    });
    ShowBackground();
    SetActive(rate, true);
}

void TopDialogs::SetRateDialogLabel(const std::string& title) {
    if (engine::UIText* label = rateTitleLabel.get()) label->SetText(title);
}

void TopDialogs::SetRateScore(int score, bool animate) {
    const int clamped = engine::Mathf::Clamp(score, MinRateScore, MaxRateScore);
    for (const auto& ref : ratedStars) {
        RateStar* star = ref.get();
        if (!star) continue;
        // Indexes start at 0 and scores at 1: a score of 3 lights indexes 0, 1 and 2, while index
        // 3 fails because 3 < 4. A score of 0 switches the whole row off.
        if (clamped < star->Index() + 1)
            star->TurnOff();
        else
            star->TurnOn(animate);
    }
}

void TopDialogs::HideRateDialog(int score) {
    SetActive(rate, false);
    // Taken out before the call, so a receiver that opens the rate dialog again keeps the new
    // receiver it registers.
    auto pending = std::move(rated);
    rated = nullptr;
    if (pending) pending(score);
}

void TopDialogs::OnPointerDownAtStar(int index) {
    starUnderFinger = index;
    SetRateScore(index + 1, true);
}
void TopDialogs::OnPointerEnterAtStar(int index) {
    // Hovering without a press (a mouse) previews; it does not choose.
    if (starUnderFinger >= 0) starUnderFinger = index;
    SetRateScore(index + 1, true);
}
void TopDialogs::OnPointerExitAtStar(int) {}
void TopDialogs::OnPointerUpAtStar(int index) {
    // A press on index 0 that slides to index 2 is released with index 0, yet `starUnderFinger` is
    // 2, so the score is 3. Without a recorded press the event's own index is used.
    const int chosen = starUnderFinger >= 0 ? starUnderFinger : index;
    starUnderFinger = -1;
    SetRateScore(chosen + 1, true);
    HideRateDialog(chosen + 1);
}

// Points a clone's references at the clone's own parts. A new reference field needs a line here,
// or the clone would go on driving the original's part.
void TopDialogs::RemapReferences(const engine::CloneMap& map) {
    background = map.Remap(background);
    backgroundButton = map.Remap(backgroundButton);
    indicatior = map.Remap(indicatior);
    iconDialog = map.Remap(iconDialog);
    iconDialogDescriptionLabel = map.Remap(iconDialogDescriptionLabel);
    iconDialogButton = map.Remap(iconDialogButton);
    iconDialogButtonLabel = map.Remap(iconDialogButtonLabel);
    preCMP = map.Remap(preCMP);
    preCMPDescriptionLabel = map.Remap(preCMPDescriptionLabel);
    preCMPButton = map.Remap(preCMPButton);
    preCMPButtonLabel = map.Remap(preCMPButtonLabel);
    rate = map.Remap(rate);
    rateTitleLabel = map.Remap(rateTitleLabel);
    for (auto& star : ratedStars) star = map.Remap(star);
}

}  // namespace Vellum::UI
