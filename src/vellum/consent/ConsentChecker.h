#pragma once
#include <cstdint>
#include <functional>

namespace Vellum::Consent {

/// What one ad network's stored consent flags say.
class ConsentChecker {
public:
    enum class Status : std::int32_t {
        Insensitive = 0,
        Consented = 1,
        Denied = 2,
        Unknown = 3,
        Failed = 4
    };
    virtual ~ConsentChecker() = default;

    /// The one base checker (answers "insensitive").
    static ConsentChecker& Instance();

    /// Reports the stored consent at once (the base; subclasses may wait for their SDK).
    virtual void Init(float timeout, std::function<void(Status)> inited);
    virtual void SetConsentedAll() {}
    virtual void Reset() {}
    /// 1 sensitive, -1 not sensitive, 0 not known yet.
    virtual int GetSensitivity() { return -1; }
    virtual Status GetConsent() { return Status::Insensitive; }

    /// Unknown sensitivity, or a sensitive user without a consent yet.
    bool ShouldShowIndicator();
    bool IsDecided() { return !ShouldShowIndicator(); }
};

/// The mediation network's flags, "ApplovinSensitivity" and "ApplovinConsent" (plain preferences).
class ApplovinConsentChecker : public ConsentChecker {
public:
    static constexpr const char* SensitivityKey = "ApplovinSensitivity";
    static constexpr const char* ConsentKey = "ApplovinConsent";

    static ApplovinConsentChecker& Instance();

    /// Asks the ad layer to start the mediation and reports the stored consent when it has.
    void Init(float timeout, std::function<void(Status)> inited) override;
    /// Tells the mediation SDK the user consented (do-not-sell off) and stores 1.
    void SetConsentedAll() override;
    void Reset() override;
    int GetSensitivity() override;
    Status GetConsent() override;
};

/// The "IronsourceConsent" flag.
class IronsourceConsentChecker : public ConsentChecker {
public:
    static constexpr const char* ConsentKey = "IronsourceConsent";
    static IronsourceConsentChecker& Instance();
    void Init(float, std::function<void(Status)>) override {}
    void SetConsentedAll() override;
    void Reset() override;
    Status GetConsent() override;
};

/// No flags of its own: the base behaviour.
class MopubConsentChecker : public ConsentChecker {
public:
    static MopubConsentChecker& Instance();
};

}  // namespace Vellum::Consent
