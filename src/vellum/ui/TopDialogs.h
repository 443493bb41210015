#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "vellum/ui/RateStar.h"
#include "vellum/ui/hypertext/RegexHypertext.h"

namespace Vellum::UI {

/// The outside pages the dialogs open.
enum class OutsidePage {
    TermsOfService,
    PrivacyPolicy,
    StorePage
};

/// The framework's panel set above every game canvas, kept across scene loads: a backdrop, a busy
/// indicator, the icon dialog (consent and update), the pre-consent dialog and the rate dialog.
/// Each Show replaces the listeners of the buttons it uses, so only the latest caller is wired.
class TopDialogs : public engine::Cloneable<TopDialogs> {
public:
    static constexpr const char* KeyForTermsOfService = "vellum.consent.terms";
    static constexpr const char* KeyForPrivacyPolicy = "vellum.consent.pp";
    static constexpr const char* KeyForCmpDescription = "vellum.consent.cmp.desc";
    static constexpr const char* KeyForCmpAccept = "vellum.consent.cmp.accept";
    static constexpr const char* KeyForBaseDesc = "vellum.consent.base.desc";
    static constexpr const char* KeyForBaseAccept = "vellum.consent.base.accept";
    static constexpr const char* KeyForUpdateDescription = "vellum.update.desc";
    static constexpr const char* KeyForUpdateButton = "vellum.update.update";
    static constexpr const char* KeyForAttTitle = "vellum.consent.preatt.title";
    static constexpr const char* KeyForAttDescription = "vellum.consent.preatt.desc";
    static constexpr const char* KeyForAttContinue = "vellum.consent.preatt.accept";
    static constexpr const char* KeyForRateTitle = "vellum.rate.title";
    static constexpr int MinRateScore = 0;
    static constexpr int MaxRateScore = 5;
    /// Layout heights of the icon dialog (canvas units).
    static constexpr float ConsentDialogHeight = 900.0f;
    static constexpr float UpdateDialogHeight = 600.0f;

    // The panel set's parts, wired by whoever builds it (TopDialogsTemplate).
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::Button> backgroundButton;
    engine::Ref<engine::GameObject> indicatior;
    engine::Color linkColor{0.1953125f, 0.39453125f, 0.7890625f, 1.0f};
    engine::Ref<engine::GameObject> iconDialog;
    engine::Ref<RegexHypertext> iconDialogDescriptionLabel;
    engine::Ref<engine::Button> iconDialogButton;
    engine::Ref<engine::UIText> iconDialogButtonLabel;
    engine::Ref<engine::GameObject> preCMP;
    engine::Ref<RegexHypertext> preCMPDescriptionLabel;
    engine::Ref<engine::Button> preCMPButton;
    engine::Ref<engine::UIText> preCMPButtonLabel;
    engine::Ref<engine::GameObject> rate;
    engine::Ref<engine::UIText> rateTitleLabel;
    std::vector<engine::Ref<RateStar>> ratedStars;

    /// Opens a terms, privacy or store page (the store layer sets it; unset, the request is logged).
    std::function<void(OutsidePage)> openPage;

    /// Keeps the set alive across scene loads, hides everything and wires the stars.
    void Init();
    void HideAll();
    void ShowBackground();
    void ShowIndicator();
    /// Lowers the backdrop only; the indicator keeps its own state.
    void HideIndicator();

    void ShowPreCMPDialog(std::function<void()> accepted);
    void ShowConsentDialog(std::function<void()> accepted);
    /// Cannot be closed: its button opens the store page and leaves it up.
    void ShowUpdateDialog();
    void ShowPreATTDialog(std::function<void()> accepted);
    void ShowATTDialog(std::function<void()> done);

    void ShowRateDialog(std::function<void(int)> rated, std::function<void()> canceled);
    void SetRateDialogLabel(const std::string& title);
    /// Lights stars 1 ... rate (clamped to 0 ... 5) and switches the others off.
    void SetRateScore(int rate, bool animate);
    /// Hides the rate panel and reports `rate` once to the pending receiver; the backdrop stays.
    void HideRateDialog(int rate);
    /// Pointer events of star `index`. The release reports the star the finger was last on,
    /// which differs from `index` (the pressed star) after a slide across the row.
    void OnPointerDownAtStar(int index);
    void OnPointerEnterAtStar(int index);
    void OnPointerExitAtStar(int index);
    void OnPointerUpAtStar(int index);

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void SetDescription(RegexHypertext& label, const std::string& text, bool withLinks);
    std::string DescriptionText(const char* key) const;
    void Open(OutsidePage page);
    void CompleteTracking();

    std::function<void()> done;
    std::function<void(int)> rated;
    // The star under the finger since the press: a slide across the stars ends on it.
    int starUnderFinger = -1;
};

}  // namespace Vellum::UI
