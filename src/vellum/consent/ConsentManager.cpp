#include "vellum/consent/ConsentManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/consent/ConsentChecker.h"
#include "vellum/consent/ConsentMediation.h"
#include "vellum/consent/ConsentPlatform.h"
#include "vellum/consent/region/SensitiveResion.h"
#include "vellum/storages/LocalPrefs.h"
#include "vellum/ui/LocalizationManager.h"
#include "vellum/ui/TopDialogsManager.h"

namespace Vellum::Consent {

namespace {

using Status = ConsentManagementPlatformStatus;
using PlatformStatus = IConsentPlatform::Status;

UI::TopDialogsManager& Dialogs() { return UI::TopDialogsManager::Instance(); }

// The same day and time `months` later; a day past the end of the target month is its last day.
DateTime AddMonths(const DateTime& date, int months) {
    const int total = date.Year() * 12 + (date.Month() - 1) + months;
    const int year = total / 12, month = total % 12 + 1;
    if (year > 9999) return DateTime::MaxValue();
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int last = Days[month - 1] + (month == 2 && leap ? 1 : 0);
    const DateTime day(year, month, std::min(date.Day(), last), 0, 0, 0, date.Kind());
    return day + date.TimeOfDay();
}

}  // namespace

void ConsentManager::Init() {
    if (IsInitialized()) return;
    SettingsObject::Init();
    Data();
}

ConsentData& ConsentManager::Data() {
    if (!data) data = IOUtility::LocalPrefs::LoadEncryptedObject<ConsentData>(ConsentKey).value_or(ConsentData{});
    return *data;
}

void ConsentManager::SaveData() { IOUtility::LocalPrefs::SaveEncryptedObject(ConsentKey, Data()); }

void ConsentManager::Reset() {
    IOUtility::LocalPrefs::DeleteEncryptedKey(ConsentKey);
    MopubConsentChecker::Instance().Reset();
    ApplovinConsentChecker::Instance().Reset();
    IronsourceConsentChecker::Instance().Reset();
    data.reset();
}

Ternary ConsentManager::GetConsentedToQuillmoth() { return Data().ConsentToQuillmoth; }

Status ConsentManager::GetConsentToConsentManagementPlatform() { return Data().GetConsentToConsentManagementPlatform(); }

bool ConsentManager::IsSensitiveRegionForQuillmoth() {
    ConsentData& d = Data();
    if (d.IsSensitiveRegionForQuillmoth == Ternary::Undefined) {
        d.IsSensitiveRegionForQuillmoth = TernaryExtensions::FromBool(SensitiveResion::IsSensitiveToPrivacy());
        SaveData();
    }
    return d.IsSensitiveRegionForQuillmoth == Ternary::True;
}

bool ConsentManager::CanUpdateConsentManagementPlatformStatus() {
    return GetConsentToConsentManagementPlatform() == Status::Obtained;
}

void ConsentManager::Post(Continuation action) {
    std::weak_ptr<int> guard = alive;
    MainThreadActionContainer::AddActionOnUpdate(
        [guard, action = std::move(action)] {
            if (!guard.expired()) action();
        },
        true);
}

void ConsentManager::Activate(std::function<void()> onDone) {
    if (state != ActiveState::Idle) return;
    // The main thread's queue, where every continuation from an SDK thread is posted, exists from
    // here on (the synchronization context the flow captures).
    MainThreadActionContainer::Instance();
    done = std::move(onDone);
    state = ActiveState::Activating;
    if (ConsentMediation::Current().UsesConsentFlow())
        RunMediationPath();
    else
        RunConsentPlatformPath();
}

void ConsentManager::RunMediationPath() {
    if (GetConsentedToQuillmoth() != Ternary::True) Dialogs().ShowIndicator();
    std::weak_ptr<int> guard = alive;
    ConsentMediation::Current().initAdMediation([this, guard](bool success, Status status) {
        if (guard.expired()) return;
        Post([this, success, status] { OnMediationStarted(success, status); });
    });
}

void ConsentManager::OnMediationStarted(bool success, Status status) {
    if (success) {
        Data().ConsentToQuillmoth = Ternary::True;
        Data().SetConsentToConsentManagementPlatform(status);
        SaveData();
        Finish();
        return;
    }
    if (GetConsentedToQuillmoth() == Ternary::True) {
        Finish();
        return;
    }
    Dialogs().ShowConsentDialog([this] {
        AcceptFrameworkConsent();
        Finish();
    });
}

void ConsentManager::RunConsentPlatformPath() {
    const ConsentData& d = Data();
    if (d.GetConsentToConsentManagementPlatform() != Status::NotRequired &&
        DateTime::Now() > AddMonths(d.GetDateOfConsentToConsentManagementPlatform(), ConsentRenewalMonths))
        Dialogs().ShowIndicator();
    CheckConsentManagementPlatformStatus([this](bool) { CheckQuillmothConsent([this] { Finish(); }); }, true);
}

void ConsentManager::CheckConsentManagementPlatformStatus(std::function<void(bool)> onDone, bool showPreDialog) {
    const auto platform = ConsentPlatform::Current();
    std::weak_ptr<int> guard = alive;
    // Weakly: an SDK that keeps a pending callback must not keep itself alive through it.
    std::weak_ptr<IConsentPlatform> weakPlatform = platform;
    platform->RequestConsentInfoUpdate(false, [this, guard, weakPlatform, onDone, showPreDialog](IConsentPlatform::Error e) {
        const auto platform = weakPlatform.lock();
        if (guard.expired() || !platform) return;
        // Without the pre-dialog the form is asked for straight from the SDK's callback.
        const PlatformStatus status = e ? PlatformStatus::Unknown : platform->GetConsentStatus();
        if (!e && status == PlatformStatus::Required && !showPreDialog) {
            RunFormStep(onDone);
            return;
        }
        Post([this, e, status, onDone] {
            if (e) {
                engine::Log::Warning("ConsentManager.CheckConsentManagementPlatformStatus: " + *e);
                onDone(false);
                return;
            }
            switch (status) {
                case PlatformStatus::NotRequired:
                    Data().SetConsentToConsentManagementPlatform(Status::NotRequired);
                    SaveData();
                    onDone(true);
                    return;
                case PlatformStatus::Obtained:
                    onDone(true);
                    return;
                case PlatformStatus::Required:
                    Dialogs().ShowPreCMPDialog([this, onDone] {
                        AcceptFrameworkConsent();
                        RunFormStep(onDone);
                    });
                    return;
                case PlatformStatus::Unknown:
                    onDone(false);
                    return;
            }
        });
    });
}

void ConsentManager::RunFormStep(std::function<void(bool)> onDone) {
    const auto platform = ConsentPlatform::Current();
    std::weak_ptr<int> guard = alive;
    std::weak_ptr<IConsentPlatform> weakPlatform = platform;
    platform->LoadAndShowConsentFormIfRequired([this, guard, weakPlatform, onDone](IConsentPlatform::Error e) {
        const auto platform = weakPlatform.lock();
        if (guard.expired() || !platform) return;
        const PlatformStatus status = e ? PlatformStatus::Unknown : platform->GetConsentStatus();
        Post([this, e, status, onDone] {
            if (e) {
                engine::Log::Warning("ConsentManager: the consent form failed: " + *e);
                onDone(false);
                return;
            }
            if (status == PlatformStatus::NotRequired) Data().SetConsentToConsentManagementPlatform(Status::NotRequired);
            if (status == PlatformStatus::Obtained) Data().SetConsentToConsentManagementPlatform(Status::Obtained);
            SaveData();
            onDone(Data().GetConsentToConsentManagementPlatform() != Status::Undefined);
        });
    });
}

void ConsentManager::CheckQuillmothConsent(Continuation onDone) {
    if (GetConsentedToQuillmoth() == Ternary::True || (!shouldShowConsentDialog && !IsSensitiveRegionForQuillmoth())) {
        onDone();
        return;
    }
    Dialogs().ShowConsentDialog([this, onDone] {
        AcceptFrameworkConsent();
        onDone();
    });
}

void ConsentManager::AcceptFrameworkConsent() {
    Data().ConsentToQuillmoth = Ternary::True;
    SaveData();
}

void ConsentManager::Finish() {
    if (ConsentMediation::Current().IsApplovinMediation()) ApplovinConsentChecker::Instance().SetConsentedAll();
    Dialogs().HideAll();
    state = ActiveState::Activated;
    engine::Log::Debug("ConsentManager.Activate: done");
    if (auto pending = std::move(done)) {
        done = nullptr;
        pending();
    }
}

void ConsentManager::UpdateConsentManagementPlatformStatus(std::function<void(bool)> onDone) {
    auto answer = [onDone](bool v) {
        if (onDone) onDone(v);
    };
    if (GetConsentToConsentManagementPlatform() != Status::Obtained) {
        answer(false);
        return;
    }
    MainThreadActionContainer::Instance();
    UI::LocalizationManager& texts = UI::LocalizationManager::Instance();
    Dialogs().ShowIndicator();
    Dialogs().ShowNative2ButtonsDialog(
        texts.Get("vellum.consent.cmp.reset.title"), "", texts.Get("vellum.consent.cmp.reset.reset"),
        texts.Get("vellum.consent.cmp.reset.cancel"),
        [this, answer](int index) {
            if (index == 1) {
                answer(false);
                Dialogs().HideAll();
                return;
            }
            ConsentMediation& mediation = ConsentMediation::Current();
            if (mediation.UsesConsentFlow() && mediation.updateStatus) {
                std::weak_ptr<int> guard = alive;
                mediation.updateStatus([this, guard, answer](bool success, Status status) {
                    if (guard.expired()) return;
                    Post([this, answer, success, status] {
                        if (success) {
                            Data().SetConsentToConsentManagementPlatform(status);
                            SaveData();
                        }
                        Dialogs().HideAll();
                        answer(success);
                    });
                });
                return;
            }
            RevisitThroughConsentPlatform(answer);
        },
        0);
}

void ConsentManager::RevisitThroughConsentPlatform(std::function<void(bool)> answer) {
    const auto platform = ConsentPlatform::Current();
    platform->Reset();
    Data().SetConsentToConsentManagementPlatform(Status::Undefined);
    SaveData();
    auto finish = [answer](bool v) {
        Dialogs().HideAll();
        answer(v);
    };
    std::weak_ptr<int> guard = alive;
    std::weak_ptr<IConsentPlatform> weakPlatform = platform;
    platform->RequestConsentInfoUpdate(false, [this, guard, weakPlatform, finish](IConsentPlatform::Error e) {
        const auto platform = weakPlatform.lock();
        if (guard.expired() || !platform) return;
        const PlatformStatus status = e ? PlatformStatus::Unknown : platform->GetConsentStatus();
        Post([this, e, status, finish] {
            if (e || status == PlatformStatus::Unknown) {
                finish(false);
                return;
            }
            if (status != PlatformStatus::Required) {
                Data().SetConsentToConsentManagementPlatform(status == PlatformStatus::Obtained ? Status::Obtained
                                                                                                : Status::NotRequired);
                SaveData();
                finish(true);
                return;
            }
            RunFormStep(finish);
        });
    });
}

ConsentManager::AppTrackingTransparencyStatus ConsentManager::ParseAppTrackingTransparencyStatus(std::string_view t) {
    if (t == "Authorized") return AppTrackingTransparencyStatus::Authorized;
    if (t == "Denied") return AppTrackingTransparencyStatus::Denied;
    if (t == "Restricted") return AppTrackingTransparencyStatus::Restricted;
    if (t == "NotDetermined") return AppTrackingTransparencyStatus::NotDetermined;
    return AppTrackingTransparencyStatus::Undefined;
}

ConsentManager::AppTrackingTransparencyStatus ConsentManager::GetAppTrackingTransparencyStatus() const {
    // The platform reports no tracking authorization here (as on Android).
    return ParseAppTrackingTransparencyStatus("Undefined");
}

void from_json(const nlohmann::ordered_json& json, ConsentManager& manager) {
    if (auto it = json.find("shouldShowConsentDialog"); it != json.end() && it->is_boolean())
        manager.shouldShowConsentDialog = it->get<bool>();
}

}  // namespace Vellum::Consent
