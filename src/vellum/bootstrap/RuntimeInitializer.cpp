#include "vellum/bootstrap/RuntimeInitializer.h"

#include <clocale>
#include <functional>
#include <locale>
#include <utility>

#include "engine/core/ProcessResets.h"
#include "vellum/ads/AdManager.h"
#include "vellum/analytics/AdjustEventManager.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/analytics/services/AnalyticsServices.h"
#include "vellum/analytics/services/FirebaseAnalytics.h"
#include "vellum/bootstrap/AdConsentMediation.h"
#include "vellum/common/PlatformUtility.h"
#include "vellum/consent/ConsentManager.h"
#include "vellum/cross_promotion/CrossPromotionAdManager.h"
#include "vellum/notification/ReengagementNotificationManager.h"
#include "vellum/remote_config/RemoteConfigManager.h"
#include "vellum/store/StoreManager.h"
#include "vellum/ui/TopDialogsManager.h"
#include "vellum/user/UserDataManager.h"

namespace Vellum {

void RuntimeInitializer::InitializeBeforeSceneLoad() {
    if (hasRun) return;
    hasRun = true;
    static const engine::ProcessReset reset("RuntimeInitializer", [] { ResetForTesting(); });
    RunSequence();
}

void RuntimeInitializer::ResetForTesting() {
    hasRun = false;
    isNewLogin = false;
}

void RuntimeInitializer::RunSequence() {
    // Every number and date text of the framework uses "." and no grouping, whatever the locale.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");

    if (Vellum::Analytics::AnalyticsServices::IsDemoBundleId()) PlatformUtility::ActivateNativeDebugger();

    User::UserDataManager::Instance().Init();
    Vellum::Analytics::AdjustEventManager::Instance().Init();
    // The ad manager sits below consent, so it is told where the framework's consent is read.
    Vellum::Ads::AdManager::SetConsentQuery(
        [] { return Vellum::Consent::ConsentManager::Instance().GetConsentedToQuillmoth(); });
    // The dialogs open their legal and store pages through the store layer.
    UI::TopDialogsManager::Instance().SetPageOpener([](UI::OutsidePage page) {
        switch (page) {
            case UI::OutsidePage::TermsOfService: Store::StoreManager::OpenTermsOfService(); return;
            case UI::OutsidePage::PrivacyPolicy: Store::StoreManager::OpenPrivacyPolicy(); return;
            case UI::OutsidePage::StorePage: Store::StoreManager::Instance().OpenStorePage(); return;
        }
    });
    // Consent may let the mediation service's start run its consent flow.
    InstallAdConsentMediation();
    // Ads and analytics start only when consent has finished (OnConsentDone).
    Vellum::Consent::ConsentManager::Instance().Activate(&RuntimeInitializer::OnConsentDone);

    // These do not wait for consent.
    if (Vellum::Notification::ReengagementNotificationManager::Exists())
        Vellum::Notification::ReengagementNotificationManager::Instance().Init();
    if (Vellum::CrossPromotion::CrossPromotionAdManager::Exists())
        Vellum::CrossPromotion::CrossPromotionAdManager::Instance().Init();
    isNewLogin = User::UserDataManager::Instance().Login();
}

void RuntimeInitializer::OnConsentDone() {
    if (Vellum::Ads::AdManager::Exists()) {
        // Analytics and the version check wait for the mediation, success or not, so the ad
        // services report into an activated analytics.
        Vellum::Ads::AdManager::Instance().InitAdMediation([](bool) {
            Vellum::Ads::AdManager::Instance().InitAdUnits();
            Analytics::AnalyticsManager::Instance().Activate(true);
            StartRemoteConfigFetch();
            Vellum::Store::StoreManager::Instance().CheckMinAppVersion();
        });
        return;
    }
    Analytics::AnalyticsManager::Instance().Activate(true);
    StartRemoteConfigFetch();
    Vellum::Store::StoreManager::Instance().CheckMinAppVersion();
}

void RuntimeInitializer::StartRemoteConfigFetch() {
    // Asked right after the analytics activation; the request itself waits (within the manager's
    // time-out) until the analytics service is usable, as the remote values are tied to it.
    auto& manager = RemoteConfig::RemoteConfigManager::Instance();
    manager.analyticsWait = [](double timeoutSeconds, std::function<void(bool)> action) {
        Analytics::FirebaseAnalytics::Instance().DoAfterActivated(std::move(action),
                                                                  static_cast<float>(timeoutSeconds));
    };
    manager.FetchAsyncAndActivateForABTest(true);
}

}  // namespace Vellum
