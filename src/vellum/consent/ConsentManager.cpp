/*
 * Counts consent as settled once Activate runs; the flag is set before the callback, which
 * therefore already reads True.
 */
#include "vellum/consent/ConsentManager.h"

#include <string>

#include "engine/core/Log.h"

namespace Vellum::Consent {

void ConsentManager::Activate(std::function<void()> done) {
    engine::Log::Debug("ConsentManager (stand-in).Activate");
    activated = true;
    if (done) done();
}

void from_json(const nlohmann::ordered_json&, ConsentManager&) {}

}  // namespace Vellum::Consent
