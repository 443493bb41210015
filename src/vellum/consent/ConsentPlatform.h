#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "vellum/common/PlatformService.h"

namespace Vellum::Consent {

/// The consent platform's SDK as the consent manager uses it: an information update, the status it
/// leaves, the consent form and a reset. Callbacks may arrive on any thread.
class IConsentPlatform {
public:
    enum class Status : std::int32_t {
        Unknown = 0,
        Required = 1,
        NotRequired = 2,
        Obtained = 3
    };
    /// Why a request failed; nullopt on success.
    using Error = std::optional<std::string>;

    virtual ~IConsentPlatform() = default;
    virtual void RequestConsentInfoUpdate(bool tagForUnderAgeOfConsent, std::function<void(Error)> done) = 0;
    virtual Status GetConsentStatus() = 0;
    /// Loads the form and shows it when the status still requires it; `dismissed` when it closes
    /// (at once when nothing needed showing).
    virtual void LoadAndShowConsentFormIfRequired(std::function<void(Error)> dismissed) = 0;
    /// Forgets what the player answered.
    virtual void Reset() = 0;
};

/// No consent platform: every update fails, so the framework's own dialog decides.
class NoConsentPlatform : public IConsentPlatform {
public:
    void RequestConsentInfoUpdate(bool, std::function<void(Error)> done) override {
        if (done) done(std::string("no consent platform"));
    }
    Status GetConsentStatus() override { return Status::Unknown; }
    void LoadAndShowConsentFormIfRequired(std::function<void(Error)> dismissed) override {
        if (dismissed) dismissed(std::string("no consent platform"));
    }
    void Reset() override {}
};

/// Where the consent manager reaches the consent platform.
using ConsentPlatform = PlatformService<IConsentPlatform, NoConsentPlatform>;

}  // namespace Vellum::Consent
