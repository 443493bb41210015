#pragma once
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "vellum/common/SettingsObject.h"
#include "vellum/common/Ternary.h"

// STAND-IN for the consent manager, until the work that builds it replaces this file and
// the call in RuntimeInitializer.cpp: same signatures, and it only logs at debug level.
namespace Vellum::Consent {

/// Stand-in for the consent manager (see above).
class ConsentManager : public SettingsObject<ConsentManager> {
public:
    static constexpr std::string_view TypeName = "ConsentManager";
    /// The real manager asks for consent first; the stand-in reports done at once.
    void Activate(std::function<void()> done);
    /// Whether the user accepted the framework's own consent. The stand-in answers True once
    /// Activate has run (so development runs show ads), Undefined before.
    Ternary GetConsentedToQuillmoth() const { return activated ? Ternary::True : Ternary::Undefined; }

private:
    bool activated = false;
};

/// The stand-in has no settings fields.
void from_json(const nlohmann::ordered_json& json, ConsentManager& manager);

}  // namespace Vellum::Consent
