/*
 * Starts the framework once: sets the locale, initialises user data ahead of the other managers,
 * then hands OnConsentDone to the consent manager and carries on to the login. The ad and
 * analytics work runs from that callback, so nothing after Activate may assume that it has
 * finished.
 */
#include "vellum/common/RuntimeInitializer.h"

#include <clocale>
#include <locale>

#include "vellum/common/PlatformUtility.h"
#include "vellum/common/placeholders/AdManager.h"
#include "vellum/common/placeholders/AdjustEventManager.h"
#include "vellum/common/placeholders/AnalyticsActivation.h"
#include "vellum/common/placeholders/AnalyticsServices.h"
#include "vellum/common/placeholders/ConsentManager.h"
#include "vellum/common/placeholders/CrossPromotionAdManager.h"
#include "vellum/common/placeholders/ReengagementNotificationManager.h"
#include "vellum/common/placeholders/StoreManager.h"
#include "vellum/common/placeholders/UserLogin.h"
#include "vellum/user/UserDataManager.h"

namespace Vellum {

void RuntimeInitializer::InitializeBeforeSceneLoad() {
    if (hasRun) return;
    // Set before the sequence runs, so a nested call returns at once and a sequence that throws is
    // not run again.
    hasRun = true;
    RunSequence();
}

// Clears the two flags alone; the locale and the managers keep their state.
void RuntimeInitializer::ResetForTesting() {
    hasRun = false;
    isNewLogin = false;
}

void RuntimeInitializer::RunSequence() {
    // Every number and date text of the framework uses "." and no grouping, whatever the locale.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");

    if (Placeholders::AnalyticsServices::IsDemoBundleId()) PlatformUtility::ActivateNativeDebugger();

    User::UserDataManager::Instance().Init();
    Placeholders::AdjustEventManager::Instance().Init();
    Placeholders::ConsentManager::Instance().Activate(&RuntimeInitializer::OnConsentDone);

    // These do not wait for consent.
    if (Placeholders::ReengagementNotificationManager::Exists())
        Placeholders::ReengagementNotificationManager::Instance().Init();
    if (Placeholders::CrossPromotionAdManager::Exists()) Placeholders::CrossPromotionAdManager::Instance().Init();
    // Not updated until Login returns, so a consent callback that runs earlier still sees the
    // previous value.
    isNewLogin = Placeholders::UserLogin::Instance().Login();
}

void RuntimeInitializer::OnConsentDone() {
    if (Placeholders::AdManager::Exists()) {
        // Analytics and the version check wait for the mediation, success or not, so the ad
        // services report into an activated analytics.
        Placeholders::AdManager::Instance().InitAdMediation([](bool) {
            Placeholders::AdManager::Instance().InitAdUnits();
            Placeholders::AnalyticsActivation::Instance().Activate(true);
            Placeholders::StoreManager::Instance().CheckMinAppVersion();
        });
        return;
    }
    // Without an AdManager there is no mediation to wait for, so the same two steps run directly.
    Placeholders::AnalyticsActivation::Instance().Activate(true);
    Placeholders::StoreManager::Instance().CheckMinAppVersion();
}

}  // namespace Vellum
