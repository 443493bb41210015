// Per-network consent flags and the IAB strings a consent platform leaves behind.
#include <gtest/gtest.h>

#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/testing/World.h"
#include "vellum/consent/ConsentChecker.h"
#include "vellum/consent/ConsentMediation.h"
#include "vellum/consent/UserPrivacy.h"

namespace {

using Vellum::Ternary;
using Vellum::Ads::AdNetwork;
using Vellum::Consent::ApplovinConsentChecker;
using Vellum::Consent::ConsentChecker;
using Vellum::Consent::UserPrivacy;

// The networks vector fixes the column order of the expected rows, so the two must be changed
// together. With GDPR applying, Tapjoy reads Undefined even against an empty string, while
// ironSource, absent from the lists, reads False.
TEST(IabConsentStrings, AdditionalConsentAnswersPerNetworkInBothFormats) {
    engine::testing::World world;
    const std::vector<AdNetwork> networks = {AdNetwork::AppLovin, AdNetwork::Facebook, AdNetwork::Tapjoy,
                                             AdNetwork::ironSource};
    struct Case {
        int gdprApplies;  // -2: absent
        const char* ac;
        std::vector<Ternary> expected;
    };
    const Ternary T = Ternary::True, F = Ternary::False, U = Ternary::Undefined;
    // The same "1~89.1301" gives True, True, Undefined, False when gdprApplies is 1, but Undefined
    // throughout when it is 0 or absent. In the "2~" format the ids stand between the first tilde
    // and "~dv.", so an empty stretch there answers like an empty string.
    for (const Case& c : std::vector<Case>{{1, "1~89.1301", {T, T, U, F}},
                                           {1, "2~89.1301~dv.3.14", {T, T, U, F}},
                                           {1, "2~~dv.", {F, F, U, F}},
                                           {1, "", {F, F, U, F}},
                                           {0, "1~89.1301", {U, U, U, U}},
                                           {-2, "1~89.1301", {U, U, U, U}}}) {
        // Without this wipe the -2 row would inherit the 0 stored by the row before it and no
        // longer test an absent key.
        engine::PlayerPrefs::DeleteAll();
        if (c.gdprApplies != -2) engine::PlayerPrefs::SetInt("IABTCF_gdprApplies", c.gdprApplies);
        engine::PlayerPrefs::SetString("IABTCF_AddtlConsent", c.ac);
        EXPECT_EQ(UserPrivacy::IsConsentedWithACString(networks), c.expected) << c.ac << " " << c.gdprApplies;
    }
}

TEST(NetworkCheckers, IndicatorIsNeededUntilASensitiveUserHasConsented) {
    engine::testing::World world;
    auto& applovin = ApplovinConsentChecker::Instance();
    struct Case {
        int sensitivity;  // stored "ApplovinSensitivity"
        int consent;      // stored "ApplovinConsent", -1 absent
        bool indicator;
    };
    // Sensitivity 0 behaves like 1 here, and -1 switches the indicator off without any consent.
    // Stored consents 2 and 42 do not count as given; 1 does.
    for (const Case& c : std::vector<Case>{{0, -1, true}, {1, -1, true}, {1, 2, true}, {1, 1, false}, {-1, -1, false},
                                           {1, 42, true}}) {
        // The checker is a shared instance, so each row clears it before storing its own values.
        applovin.Reset();
        engine::PlayerPrefs::SetInt(ApplovinConsentChecker::SensitivityKey, c.sensitivity);
        if (c.consent != -1) engine::PlayerPrefs::SetInt(ApplovinConsentChecker::ConsentKey, c.consent);
        EXPECT_EQ(applovin.ShouldShowIndicator(), c.indicator) << c.sensitivity << "/" << c.consent;
        EXPECT_EQ(applovin.IsDecided(), !c.indicator);
    }
    EXPECT_FALSE(ConsentChecker::Instance().ShouldShowIndicator());  // the base is never sensitive
}

TEST(NetworkCheckers, ConsentingAllTellsTheMediationAndResetForgets) {
    engine::testing::World world;
    std::vector<std::pair<bool, bool>> told;
    // The hook has to be in place before SetConsentedAll, which reports to the mediation during
    // the call.
    Vellum::Consent::ConsentMediation::Current().setPrivacy = [&](bool consent, bool doNotSell) {
        told.emplace_back(consent, doNotSell);
    };
    ApplovinConsentChecker::Instance().SetConsentedAll();
    EXPECT_EQ(told, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_EQ(ApplovinConsentChecker::Instance().GetConsent(), ConsentChecker::Status::Consented);
    ApplovinConsentChecker::Instance().Reset();
    EXPECT_EQ(ApplovinConsentChecker::Instance().GetConsent(), ConsentChecker::Status::Unknown);
    // Reset removes the sensitivity key itself, so the region has to be determined again and not
    // just the consent.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(ApplovinConsentChecker::SensitivityKey));
}

}  // namespace
