/*
 * Connects the framework's events to the attribution service. Activate starts the service once and
 * passes what it learns back to the main thread, where the attribution is saved and the id becomes
 * a user property. Events sent before activation wait for it, while ad revenue sent before it is
 * dropped. Callbacks hold the instance weakly, so after a reset they find it gone and do nothing.
 */
#include "vellum/analytics/services/AdjustAnalytics.h"

#include <set>
#include <stdexcept>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessResets.h"
#include "vellum/analytics/AdjustEventManager.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/analytics/keys/DefaultEventKeys.h"
#include "vellum/analytics/sdk/AnalyticsSdks.h"
#include "vellum/analytics/services/ActivationWait.h"
#include "vellum/analytics/services/FirebaseAnalytics.h"
#include "vellum/common/ApplicationStatusDetector.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/common/PlatformUtility.h"
#include "vellum/storages/LocalPrefs.h"

namespace Vellum::Analytics {

namespace {
std::shared_ptr<AdjustAnalytics>& Slot() {
    static std::shared_ptr<AdjustAnalytics> instance;
    return instance;
}
constexpr const char* InstallerFlag = "installer_package_name";
}  // namespace

AdjustAnalytics& AdjustAnalytics::Instance() {
    auto& slot = Slot();
    if (!slot) {
        slot = std::shared_ptr<AdjustAnalytics>(new AdjustAnalytics());
        // A function-local static, so the reset is registered once per process even when the
        // instance is made again after a reset.
        static const engine::ProcessReset reset("AdjustAnalytics", [] { ResetForTesting(); });
    }
    return *slot;
}

void AdjustAnalytics::ResetForTesting() { Slot().reset(); }

void AdjustAnalytics::Activate(bool active, const std::string& appToken) {
    // A second call returns here, which keeps the status handlers from being added twice.
    if (!active || activated) return;
    if (appToken.empty()) {
        engine::Log::Error("AdjustAnalytics: Invalid Adjust token.");
        return;
    }
    activated = true;
    // Works only because Instance puts the object in a shared_ptr; with no such owner this would
    // be empty and each callback below would do nothing.
    std::weak_ptr<AdjustAnalytics> weak = weak_from_this();
    if (auto* status = ApplicationStatusDetector::Instance()) {
        status->OnSuspend.Add([weak] {
            // Looks up the service when the app is suspended, so an implementation installed later
            // is the one told.
            if (weak.lock()) Sdk::AttributionSdk::Current()->OnPause();
        });
        status->OnResume.Add([weak](TimeSpan) {
            if (weak.lock()) Sdk::AttributionSdk::Current()->OnResume();
        });
    }
    const bool debug = engine::Application::isDebugBuild();
    Sdk::AttributionConfig config;
    config.appToken = appToken;
    config.sandbox = debug;
    config.eventDeduplicationIdsMaxSize = 100;
    config.logLevel = debug ? "info" : "suppress";
    config.costDataInAttribution = true;
    config.sendInBackground = true;
    config.deferredDeeplinkOpening = true;
    // Attributions arrive on the service's thread; the record is kept on the main thread.
    auto save = [weak](const Sdk::Attribution& attribution) {
        MainThreadActionContainer::AddActionOnUpdate([weak, attribution] {
            if (!weak.lock()) return;
            AnalyticsManager::Instance().SaveAttribution(attribution.network, attribution.campaign,
                                                         attribution.costAmount, attribution.costCurrency, "");
        });
    };
    config.attributionChanged = save;
    auto sdk = Sdk::AttributionSdk::Current();
    // Must come first, as the service sends nothing before it; the config already carries the
    // attribution callback by then.
    sdk->Initialize(config);
    sdk->SetEnabled(true);
    sdk->SetMeasurementConsent(true);
    sdk->GetAttributionIdAsync([weak](std::string id) {
        MainThreadActionContainer::AddActionOnUpdate([weak, id = std::move(id)] {
            if (weak.lock()) FirebaseAnalytics::Instance().SetUserPropertyOfAdjustId(id);
        });
    });
    // Asks for an attribution the service may already know, while attributionChanged brings the
    // later ones. Both go through save, and an answer of none leaves the record alone.
    sdk->GetAttributionAsync([save](std::optional<Sdk::Attribution> attribution) {
        if (attribution) save(*attribution);
    });
    if (PlatformUtility::IsTargetPlatform(engine::RuntimePlatform::Android)) RegisterInstaller();
}

void AdjustAnalytics::RegisterInstaller() {
    const std::string installer = PlatformUtility::GetInstallerPackageName();
    // Reports the installer only when it differs from the stored one. On a first run the
    // "undefined" default is compared instead, so a real package name is sent once and then
    // stored.
    if (installer == IOUtility::LocalPrefs::LoadEncryptedString(InstallerFlag, "undefined")) return;
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::RegisterInstallerKey(), installer);
    // Stored after sending, so if SendEvent throws, the old value stays and the next activation
    // tries again.
    IOUtility::LocalPrefs::SaveEncryptedString(InstallerFlag, installer);
}

void AdjustAnalytics::DoAfterActivated(std::function<void()> action) {
    if (!action) return;
    std::weak_ptr<AdjustAnalytics> weak = weak_from_this();
    // The condition yields false once the instance is gone, so a reset does not release waiting
    // work.
    ActivationWait::Until([weak] { auto self = weak.lock(); return self && self->IsActivated(); }, std::move(action));
}

void AdjustAnalytics::SendEvent(const IEventKey& eventKey, const EventValues& parameters) {
    auto token = AdjustEventManager::Instance().GetToken(eventKey.EventName());
    // Events without a token are skipped before the checks below, so those can throw only for
    // events that have one.
    if (!token) return;
    const auto& names = eventKey.ParameterNames();
    // Fewer values than names is allowed: three names with two values send the first two pairs.
    if (parameters.size() > names.size())
        throw std::out_of_range("AdjustAnalytics.SendEvent: " + eventKey.EventName() + " has more values than names");
    Sdk::TextParams params;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // insert reports false for a name already taken. The throw comes before anything is
        // queued, so no part of the event is sent.
        if (!seen.insert(names[i]).second)
            throw std::invalid_argument("AdjustAnalytics.SendEvent: " + eventKey.EventName() + " repeats " + names[i]);
        params.push_back({names[i], ToText(parameters[i])});
    }
    // The work owns the token and the finished texts, so the caller's key and values need not
    // outlive this call. The same list serves as callback and partner parameters.
    DoAfterActivated([token = *token, params = std::move(params)] {
        Sdk::AttributionSdk::Current()->TrackEvent(token, params, params);
    });
}

void AdjustAnalytics::SendAdRevenueEvent(const Ads::AdRevenue& revenue, Ads::AdMediationType mediation) {
    std::string source;
    switch (mediation) {
        case Ads::AdMediationType::ApplovinMax: source = "applovin_max_sdk"; break;
        case Ads::AdMediationType::IronsourceLevelplay: source = "ironsource_sdk"; break;
        case Ads::AdMediationType::AdmobOpenbidding: source = "admob_sdk"; break;
        // Checked before activation, so an unsupported mediation is logged even while the service
        // is not running.
        default:
            engine::Log::Error("AdjustAnalytics.SendAdRevenueEvent: Adjust does not support the mediation: " +
                               Ads::ToString(mediation));
            return;
    }
    if (!IsActivated()) return;
    Sdk::AttributionSdk::Current()->TrackAdRevenue({source, revenue.Revenue(), revenue.CurrencyCode(),
                                                    revenue.AdNetwork(), revenue.AdUnitId(), revenue.AdPlacementId()});
}

void AdjustAnalytics::DeactivateAdjust() {
    // Leaves the activated flag as it is, so a later Activate returns at its first check.
    if (IsActivated()) Sdk::AttributionSdk::Current()->SetEnabled(false);
}

}  // namespace Vellum::Analytics
