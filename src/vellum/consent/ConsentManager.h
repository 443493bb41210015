#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "vellum/common/ActiveState.h"
#include "vellum/common/SettingsObject.h"
#include "vellum/common/Ternary.h"
#include "vellum/consent/ConsentData.h"

namespace Vellum::Consent {

/// Decides once per launch, before any ad or analytics service starts, whether the player agreed
/// to our terms and what the consent platform reported, and keeps both under "consent". Two paths:
/// the mediation's own consent flow (when the ad layer runs one) or the consent platform driven
/// from here, each followed by the framework's own consent dialog where it is still needed.
class ConsentManager : public SettingsObject<ConsentManager> {
public:
    static constexpr std::string_view TypeName = "ConsentManager";
    static constexpr const char* ConsentKey = "consent";
    /// A platform consent older than this is asked again (the busy indicator shows meanwhile).
    static constexpr int ConsentRenewalMonths = 13;

    using ConsentManagementPlatformStatus = Consent::ConsentManagementPlatformStatus;
    enum class AppTrackingTransparencyStatus : std::int32_t {
        Undefined = -1,
        NotDetermined = 0,
        Authorized = 1,
        Denied = 2,
        Restricted = 3
    };

    /// Setting: show the framework consent dialog everywhere; when off, only in sensitive regions.
    bool shouldShowConsentDialog = true;

    void Init() override;
    /// Runs the flow once; later calls while not idle are ignored. `done` runs on the main thread.
    void Activate(std::function<void()> done);
    bool IsActivated() const { return state == ActiveState::Activated; }
    ActiveState State() const { return state; }

    Ternary GetConsentedToQuillmoth();
    ConsentManagementPlatformStatus GetConsentToConsentManagementPlatform();
    /// The cached region answer, computed (and stored) on first need.
    bool IsSensitiveRegionForQuillmoth();
    bool CanUpdateConsentManagementPlatformStatus();
    /// Lets a player who gave platform consent revisit it (a settings screen's button).
    void UpdateConsentManagementPlatformStatus(std::function<void(bool)> done);
    AppTrackingTransparencyStatus GetAppTrackingTransparencyStatus() const;
    /// Reads a tracking-authorization text; anything unknown is Undefined.
    static AppTrackingTransparencyStatus ParseAppTrackingTransparencyStatus(std::string_view text);

    void SaveData();
    /// Deletes "consent" and the checkers' flags; the record reloads fresh on next use.
    void Reset();
    /// The record, loaded first when needed.
    ConsentData& Data();

private:
    using Continuation = std::function<void()>;
    void RunMediationPath();
    void OnMediationStarted(bool success, ConsentManagementPlatformStatus status);
    void RunConsentPlatformPath();
    void CheckConsentManagementPlatformStatus(std::function<void(bool)> done, bool showPreDialog);
    void RunFormStep(std::function<void(bool)> done);
    void CheckQuillmothConsent(Continuation done);
    void AcceptFrameworkConsent();
    void Finish();
    void RevisitThroughConsentPlatform(std::function<void(bool)> done);
    /// Runs `action` on the main thread (now when already there), unless this manager is gone.
    void Post(Continuation action);

    std::optional<ConsentData> data;
    ActiveState state = ActiveState::Idle;
    std::function<void()> done;
    // Continuations from SDK threads check it, so a manager dropped meanwhile is not touched.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

/// Reads `shouldShowConsentDialog`; absent fields keep their defaults.
void from_json(const nlohmann::ordered_json& json, ConsentManager& manager);

}  // namespace Vellum::Consent
