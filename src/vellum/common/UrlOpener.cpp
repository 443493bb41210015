/*
 * Logs the link and returns false, because no page was opened.
 */
#include "vellum/common/UrlOpener.h"

#include "engine/core/Log.h"

namespace Vellum {

bool LoggingUrlOpener::Open(const std::string& url) {
    engine::Log::Info("UrlOpener: skipped opening " + url);
    return false;
}

}  // namespace Vellum
