/*
 * Tells whether the running app's identifier is the demo one or extends it.
 */
#include "vellum/common/placeholders/AnalyticsServices.h"

#include <string>

#include "engine/app/Application.h"

namespace Vellum::Placeholders {

bool AnalyticsServices::IsDemoBundleId() {
    const std::string id = engine::Application::identifier();
    // The added dot demands a whole further segment, so an id that merely continues the last word
    // does not match.
    return id == DemoBundleId || id.rfind(std::string(DemoBundleId) + ".", 0) == 0;
}

}  // namespace Vellum::Placeholders
