// The one preference operation that must know every manager: it lives with the start-up sequence,
// the only area that may include them all, so the stores below need not know the managers above.
#include "vellum/analytics/AnalyticsManager.h"
#include "vellum/storages/LocalPrefs.h"
#include "vellum/user/UserDataManager.h"

namespace Vellum {

void IOUtility::LocalPrefs::DeleteExceptSettings() {
    DeleteAll();
    // The managers write their in-memory records back, in this order. Only the analytics and
    // user-data managers exist so far (as stand-ins); the attribution-event, consent,
    // achievement, skin, ad and rate managers join here, each when its settings object exists,
    // as they are built.
    Analytics::AnalyticsManager::Instance().SaveData();
    if (User::UserDataManager::Exists()) User::UserDataManager::Instance().SaveData();
}

}  // namespace Vellum
