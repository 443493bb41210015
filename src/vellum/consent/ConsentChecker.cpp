/*
 * Keeps the consent flags of the ad networks in the preferences and decides from them whether the
 * user still has to be asked. Each checker is a single shared object; the base class holds the
 * decision, and subclasses supply sensitivity and consent. ConsentMediation links this code to the
 * ad layer: its functions may be empty, and then the stored flags are used alone.
 */
#include "vellum/consent/ConsentChecker.h"

#include "engine/core/ProcessResets.h"
#include "engine/prefs/PreferenceStore.h"
#include "vellum/consent/ConsentMediation.h"

namespace Vellum::Consent {

namespace {
// A stored flag outside the enum (a hand-edited file) reads as not known.
ConsentChecker::Status StoredStatus(const char* key) {
    const int v = engine::PlayerPrefs::GetInt(key, static_cast<int>(ConsentChecker::Status::Unknown));
    // The bounds are the first and last values of Status, so they must grow with the enum; a
    // stored 7 reads as Unknown.
    return v >= 0 && v <= 4 ? static_cast<ConsentChecker::Status>(v) : ConsentChecker::Status::Unknown;
}
}  // namespace

ConsentChecker& ConsentChecker::Instance() {
    static ConsentChecker checker;
    return checker;
}

void ConsentChecker::Init(float, std::function<void(Status)> inited) {
    if (inited) inited(GetConsent());
}

// Sensitivity 0 shows the indicator whatever the consent says. With 1 only Denied and Unknown show
// it, and with -1 it stays hidden.
bool ConsentChecker::ShouldShowIndicator() {
    const int sensitivity = GetSensitivity();
    if (sensitivity == 0) return true;
    if (sensitivity == 1) {
        const Status consent = GetConsent();
        return consent == Status::Denied || consent == Status::Unknown;
    }
    return false;
}

ApplovinConsentChecker& ApplovinConsentChecker::Instance() {
    static ApplovinConsentChecker checker;
    return checker;
}

void ApplovinConsentChecker::Init(float, std::function<void(Status)> inited) {
    ConsentMediation& mediation = ConsentMediation::Current();
    if (!mediation.initAdMediation) {
        if (inited) inited(GetConsent());
        return;
    }
    // The consent is read when the mediation answers, not when it is asked, so flags written in
    // between count. The callback's own arguments are ignored.
    mediation.initAdMediation([this, inited](bool, ConsentManagementPlatformStatus) {
        if (inited) inited(GetConsent());
    });
}

void ApplovinConsentChecker::SetConsentedAll() {
    if (auto& setPrivacy = ConsentMediation::Current().setPrivacy) setPrivacy(true, false);
    engine::PlayerPrefs::SetInt(ConsentKey, static_cast<int>(Status::Consented));
    engine::PlayerPrefs::Save();
}

// Afterwards sensitivity reads 0 and consent Unknown, so ShouldShowIndicator answers true again.
void ApplovinConsentChecker::Reset() {
    engine::PlayerPrefs::DeleteKey(SensitivityKey);
    engine::PlayerPrefs::DeleteKey(ConsentKey);
}

int ApplovinConsentChecker::GetSensitivity() { return engine::PlayerPrefs::GetInt(SensitivityKey, 0); }

ConsentChecker::Status ApplovinConsentChecker::GetConsent() { return StoredStatus(ConsentKey); }

IronsourceConsentChecker& IronsourceConsentChecker::Instance() {
    static IronsourceConsentChecker checker;
    return checker;
}

void IronsourceConsentChecker::SetConsentedAll() {
    engine::PlayerPrefs::SetInt(ConsentKey, static_cast<int>(Status::Consented));
    engine::PlayerPrefs::Save();
}

void IronsourceConsentChecker::Reset() { engine::PlayerPrefs::DeleteKey(ConsentKey); }

// Sensitivity stays at the base's -1, so this flag does not affect ShouldShowIndicator.
ConsentChecker::Status IronsourceConsentChecker::GetConsent() { return StoredStatus(ConsentKey); }

MopubConsentChecker& MopubConsentChecker::Instance() {
    static MopubConsentChecker checker;
    return checker;
}

ConsentMediation& ConsentMediation::Current() {
    static ConsentMediation seam;
    // Registered once, on the first call. The reset assigns into the same object, so references
    // stay valid while its functions become empty.
    static const engine::ProcessReset reset("ConsentMediation", [] { seam = ConsentMediation{}; });
    return seam;
}

}  // namespace Vellum::Consent
