/*
 * Tests whether the running app's identifier is the demo one or extends it after a dot.
 */
#include "vellum/analytics/AnalyticsServices.h"

#include <string>

#include "engine/app/Application.h"

namespace Vellum::Analytics {

bool AnalyticsServices::IsDemoBundleId() {
    const std::string id = engine::Application::identifier();
    // The added dot matters: an identifier ending in "demo.beta" matches, one ending in "demo2"
    // does not.
    return id == DemoBundleId || id.rfind(std::string(DemoBundleId) + ".", 0) == 0;
}

}  // namespace Vellum::Analytics
