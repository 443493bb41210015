/*
 * Passes each ad revenue report on to the outside analytics services and starts those services,
 * using settings read from the project's JSON asset. The activation methods only forward to the
 * service singletons, so the activation state lives there and IsActivated asks all three for it. A
 * revenue report goes to two services directly and then to the event manager as a general event.
 */
#include "vellum/analytics/services/AnalyticsServices.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/analytics/keys/DefaultEventKeys.h"
#include "vellum/analytics/services/AdjustAnalytics.h"
#include "vellum/analytics/services/FacebookAnalytics.h"
#include "vellum/analytics/services/FirebaseAnalytics.h"
#include "vellum/storages/JsonField.h"

namespace Vellum::Analytics {

void AnalyticsServices::ActivateAdjust(bool active) { AdjustAnalytics::Instance().Activate(active, adjustAppToken); }
void AnalyticsServices::ActivateFirebaseAnalytics(bool active) { FirebaseAnalytics::Instance().Activate(active); }
void AnalyticsServices::ActivateFacebookAnalytics(bool active) { FacebookAnalytics::Instance().Activate(active); }

Ads::AdMediationType AnalyticsServices::MediationType() const {
    return mediationTypeSource ? mediationTypeSource() : Ads::AdMediationType::ApplovinMax;
}

void AnalyticsServices::SendAdRevenueEvent(const Ads::AdRevenue& revenue) {
    // Read once, so both services report the same mediation even if the source's answer changes.
    const Ads::AdMediationType mediation = MediationType();
    AdjustAnalytics::Instance().SendAdRevenueEvent(revenue, mediation);
    try {
        FirebaseAnalytics::Instance().SendAdRevenueEvent(revenue, mediation);
    } catch (const std::exception& e) {
        // A report without its ad format: the other services still get the revenue.
        engine::Log::Error(std::string("AnalyticsServices.SendAdRevenueEvent: ") + e.what());
    }
    AnalyticsManager::Instance().SendEvent(DefaultEventKeys::PaidAdRevenue(), revenue.Revenue(), revenue.CurrencyCode(),
                                           Ads::ToString(revenue.AdType()), revenue.AdNetwork());
    engine::Log::Info("AnalyticsServices.SendAdRevenueEvent");
}

// Firebase stays short of activated when its dependency check fails, and then this stays false
// too.
bool AnalyticsServices::IsActivated() const {
    return AdjustAnalytics::Instance().IsActivated() && FirebaseAnalytics::Instance().IsActivated() &&
           FacebookAnalytics::Instance().IsActivated();
}

void AnalyticsServices::SetUserId(const std::string& id) {
    userId = id;
    FirebaseAnalytics::Instance().SetUserId(id);
}

bool AnalyticsServices::IsDemoBundleId() {
    const std::string id = engine::Application::identifier();
    // The dot keeps unrelated names out: "com.quillmoth.demo.lite" counts as a variant,
    // "com.quillmoth.demolition" does not.
    return id == DemoBundleId || id.starts_with(std::string(DemoBundleId) + ".");
}

bool AnalyticsServices::IsChinaBundleId() { return engine::Application::identifier().ends_with(".china"); }

bool AnalyticsServices::UpdateConversionValue(const std::string&, int) { return false; }

// A demo package passes with any token, even an empty one. Elsewhere the first failed check ends
// the test, so one call logs at most one error.
bool AnalyticsServices::IsValid() const {
    if (IsDemoBundleId()) return true;
    if (adjustAppToken.empty()) {
        engine::Log::Error("AnalyticsServices.AdjustAppToken must not to be empty in Release Build.");
        return false;
    }
    if (adjustAppToken == DemoAdjustAppToken) {
        engine::Log::Error("AnalyticsServices.AdjustAppToken must not to be same as Demo's in Release Build.");
        return false;
    }
    return true;
}

// An absent key leaves its field as it was, so earlier values survive a partial asset.
void from_json(const nlohmann::ordered_json& json, AnalyticsServices& services) {
    Storages::ReadIfPresent(json, "userId", services.userId);
    Storages::ReadIfPresent(json, "adjustAppToken", services.adjustAppToken);
    Storages::ReadIfPresent(json, "collectorUrl", services.collectorUrl);
}

}  // namespace Vellum::Analytics
