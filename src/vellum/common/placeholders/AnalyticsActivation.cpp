/*
 * Logs the activation flag at debug level through one shared object, which is built on the first
 * call to Instance.
 */
#include "vellum/common/placeholders/AnalyticsActivation.h"

#include <string>

#include "engine/core/Log.h"

namespace Vellum::Placeholders {

AnalyticsActivation& AnalyticsActivation::Instance() {
    static AnalyticsActivation instance;
    return instance;
}

void AnalyticsActivation::Activate(bool activatesAll) {
    engine::Log::Debug(std::string("AnalyticsManager (stand-in).Activate(") + (activatesAll ? "true" : "false") + ")");
}

}  // namespace Vellum::Placeholders
