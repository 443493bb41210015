/*
 * Acts out a consent service on the desktop, with the player's answer kept in the preferences. An
 * update stores whether the region is in the GDPR list and makes the status readable; the form
 * step then queues an action for the main thread, which shows ConsentForm only while the status is
 * Required. The update has to come first: until then the status is Unknown and no form appears.
 * The mutex guards the updated flag and the list of workers.
 */
#include "platform/consent/StandInConsentPlatform.h"

#include <cctype>
#include <set>

#include "engine/prefs/PreferenceStore.h"
#include "platform/consent/ConsentForm.h"
#include "platform/consent/TcString.h"
#include "vellum/common/DateTime.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/consent/region/SensitiveResion.h"
#include "vellum/ui/LocalizationManager.h"

namespace platform::consent {

namespace {

constexpr const char* GdprAppliesKey = "IABTCF_gdprApplies";
constexpr const char* TcStringKey = "IABTCF_TCString";
constexpr const char* AcStringKey = "IABTCF_AddtlConsent";
// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

// The partners of the stand-in's vendor list, and the additional-consent providers our ad
// networks are listed under.
const std::set<int> Vendors = {7, 21, 32, 52, 91};
const std::set<int> Providers = {89, 1301, 2878, 3214, 3234};

// The first two characters of the language code in capitals: "ja" gives "JA" and "zh-CN" gives
// "ZH". A shorter code falls back to "EN", because the consent string has room for exactly two
// letters.
std::string LanguageLetters() {
    const std::string lang = Vellum::UI::LocalizationManager::Instance().GetLanguage();
    std::string letters = lang.substr(0, 2);
    for (char& c : letters) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return letters.size() == 2 ? letters : "EN";
}

}  // namespace

StandInConsentPlatform::~StandInConsentPlatform() {
    // The threads are swapped out and joined without the lock, since a callback still running may
    // call GetConsentStatus, which needs it.
    std::vector<std::thread> running;
    {
        std::lock_guard lock(mutex);
        running.swap(workers);
    }
    for (auto& t : running)
        if (t.joinable()) t.join();
}

void StandInConsentPlatform::RequestConsentInfoUpdate(bool, std::function<void(Error)> done) {
    engine::PlayerPrefs::SetInt(GdprAppliesKey, Vellum::Consent::SensitiveResion::IsInGDPR() ? 1 : 0);
    std::lock_guard lock(mutex);
    updated = true;
    // The real SDK answers from its own thread.
    workers.emplace_back([done] {
        if (done) done(std::nullopt);
    });
}

StandInConsentPlatform::Status StandInConsentPlatform::GetConsentStatus() {
    {
        std::lock_guard lock(mutex);
        if (!updated) return Status::Unknown;
    }
    // The region is checked before the stored answer, so outside the list an earlier answer has no
    // effect on the status.
    if (!Vellum::Consent::SensitiveResion::IsInGDPR()) return Status::NotRequired;
    return engine::PlayerPrefs::GetInt(AnsweredKey, 0) == 1 ? Status::Obtained : Status::Required;
}

void StandInConsentPlatform::LoadAndShowConsentFormIfRequired(std::function<void(Error)> dismissed) {
    // The form is UI: made on the main thread whatever thread asks.
    Vellum::MainThreadActionContainer::AddActionOnUpdate(
        [this, dismissed] {
            // Checked when the action runs, not when the form was requested, so an answer recorded
            // in between prevents another form.
            if (GetConsentStatus() != Status::Required) {
                if (dismissed) dismissed(std::nullopt);
                return;
            }
            ConsentForm::Show([dismissed](bool consented) {
                // Stored before the caller is told, so a status read inside the callback already
                // takes the answer into account.
                RecordAnswer(consented);
                if (dismissed) dismissed(std::nullopt);
            });
        },
        true);
}

void StandInConsentPlatform::RecordAnswer(bool consented) {
    TcModel model;
    // A tick is 100 nanoseconds, so a million of them make a decisecond: one second after the
    // epoch gives 10.
    const std::int64_t now = (Vellum::DateTime::UtcNow().Ticks() - UnixEpochTicks) / 1'000'000;
    model.createdDeciseconds = model.lastUpdatedDeciseconds = now;
    model.cmpId = CmpId;
    model.cmpVersion = CmpVersion;
    model.consentLanguage = LanguageLetters();
    if (consented) {
        model.purposesConsent = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        // Purposes 1 and 3 to 6 are left out because the framework's policy allows them on consent
        // only. After a refusal all these sets stay empty, and a complete string is still written.
        model.purposesLITransparency = {2, 7, 8, 9, 10};
        model.vendorConsents = Vendors;
        model.vendorLegitimateInterests = Vendors;
    }
    engine::PlayerPrefs::SetInt(GdprAppliesKey, 1);
    engine::PlayerPrefs::SetString(TcStringKey, EncodeTcString(model));
    engine::PlayerPrefs::SetString(AcStringKey, EncodeAdditionalConsent(consented ? Providers : std::set<int>{}));
    // A refusal counts as answered too, so the form does not come back until Reset.
    engine::PlayerPrefs::SetInt(AnsweredKey, 1);
    engine::PlayerPrefs::Save();
}

void StandInConsentPlatform::Reset() {
    for (const char* key : {GdprAppliesKey, TcStringKey, AcStringKey, AnsweredKey}) engine::PlayerPrefs::DeleteKey(key);
    std::lock_guard lock(mutex);
    updated = false;
}

void StandInConsentPlatform::RunConsentFlow(std::function<void(Status)> done) {
    // The update's callback runs on a worker thread, and the form step moves over to the main
    // thread. `done` is reached even when no form was needed.
    RequestConsentInfoUpdate(false, [this, done](Error) {
        LoadAndShowConsentFormIfRequired([this, done](Error) {
            if (done) done(GetConsentStatus());
        });
    });
}

}  // namespace platform::consent
