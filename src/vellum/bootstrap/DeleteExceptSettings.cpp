// The one preference operation that must know every manager: it lives with the start-up sequence,
// the only area that may include them all, so the stores below need not know the managers above.
#include "vellum/analytics/AdjustEventManager.h"
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/consent/ConsentManager.h"
#include "vellum/storages/LocalPrefs.h"
#include "vellum/store/rate/RateManager.h"
#include "vellum/user/AchievementManager.h"
#include "vellum/user/SkinManager.h"
#include "vellum/user/UserDataManager.h"

namespace Vellum {

void IOUtility::LocalPrefs::DeleteExceptSettings() {
    DeleteAll();
    // The managers write their in-memory records back, in this order. The ad manager joins
    // here, when its settings object exists, once it is built.
    if (Analytics::AdjustEventManager::Exists()) Analytics::AdjustEventManager::Instance().SaveData();
    Analytics::AnalyticsManager::Instance().SaveData();
    if (User::UserDataManager::Exists()) User::UserDataManager::Instance().SaveData();
    if (User::AchievementManager::Exists()) User::AchievementManager::Instance().SaveData();
    if (User::SkinManager::Exists()) User::SkinManager::Instance().SaveData();
    if (Consent::ConsentManager::IsInstantiated()) Consent::ConsentManager::Instance().SaveData();
    if (Store::Rate::RateManager::IsInstantiated()) Store::Rate::RateManager::Instance().SaveData();
}

}  // namespace Vellum
