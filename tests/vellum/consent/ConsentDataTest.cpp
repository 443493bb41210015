// The stored "consent" record: its tick-encoded date, the status rule and damaged values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vellum/common/WallClock.h"
#include "vellum/consent/ConsentData.h"

namespace {

using Vellum::DateTime;
using Vellum::Consent::ConsentData;
using Status = Vellum::Consent::ConsentManagementPlatformStatus;

// The clock is static state of DateTime, so it is installed for each test and taken out again
// before the clock member is destroyed; a leftover pointer would dangle in the next test.
class ConsentRecord : public ::testing::Test {
protected:
    ConsentRecord() { DateTime::SetClock(&clock); }
    ~ConsentRecord() override { DateTime::SetClock(nullptr); }
    // 2026-01-15 08:30 UTC; local time is UTC + 9 h.
    Vellum::ManualWallClock clock{DateTime(2026, 1, 15, 8, 30, 0).Ticks(), 9 * 36'000'000'000LL};
};

// The text is a signed 64-bit decimal: the top two bits hold the kind and the low 62 the UTC
// ticks. Here 08:30 UTC is stored, and reading it back adds the 9 hour offset, which gives hour
// 17.
TEST_F(ConsentRecord, DateTextMarksLocalTimeInTheTopBitAndHoldsUtcTicks) {
    const DateTime local = DateTime::Now();
    const std::string text = Vellum::Consent::FormatConsentDate(local);
    ASSERT_EQ(text[0], '-');  // bit 63 set
    // The cast keeps the bit pattern of the negative number, so the shift below brings in zeros
    // and binary 10 reads as 2.
    const auto bits = static_cast<std::uint64_t>(std::stoll(text));
    EXPECT_EQ(bits >> 62, 2u);
    EXPECT_EQ(static_cast<std::int64_t>(bits & ((1ULL << 62) - 1)), DateTime(2026, 1, 15, 8, 30, 0).Ticks());
    const auto back = Vellum::Consent::ParseConsentDate(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Ticks(), local.Ticks());
    EXPECT_EQ(back->Hour(), 17);
}

TEST_F(ConsentRecord, UnreadableDatesAreRefused) {
    // The parser is stricter than std::stoll, which would skip the blank in " 123" and stop at the
    // x in "12x". The last number of the first row has both top bits set over zero ticks; "-1"
    // sets all 64 bits, which leaves ticks beyond the DateTime range.
    for (const char* text : {"", "abc", "12x", "-", "99999999999999999999", "-4611686018427387904",
                             " 123", "-1"}) {
        EXPECT_FALSE(Vellum::Consent::ParseConsentDate(text)) << text;
    }
    ConsentData data;
    data.DateOfConsentToConsentManagementPlatformString = "garbage";
    EXPECT_EQ(data.GetDateOfConsentToConsentManagementPlatform(), DateTime::MinValue());
}

TEST_F(ConsentRecord, SettingTheSameStatusKeepsTheFirstDateAndUndefinedClearsIt) {
    ConsentData data;
    data.SetConsentToConsentManagementPlatform(Status::Obtained);
    const std::string first = data.DateOfConsentToConsentManagementPlatformString;
    // One hour is 36,000,000,000 ticks, so the clock moves a full day and a rewritten date could
    // not equal the first by chance.
    clock.AdvanceTicks(36'000'000'000LL * 24);  // a day later
    data.SetConsentToConsentManagementPlatform(Status::Obtained);
    EXPECT_EQ(data.DateOfConsentToConsentManagementPlatformString, first);
    data.SetConsentToConsentManagementPlatform(Status::NotRequired);
    EXPECT_NE(data.DateOfConsentToConsentManagementPlatformString, first);
    data.SetConsentToConsentManagementPlatform(Status::Undefined);
    EXPECT_EQ(data.ConsentToConsentManagementPlatform, 0);
    EXPECT_TRUE(data.DateOfConsentToConsentManagementPlatformString.empty());
}

TEST_F(ConsentRecord, JsonKeepsFieldOrderAndOutOfRangeValuesReadAsUndefined) {
    ConsentData data;
    data.ConsentToQuillmoth = Vellum::Ternary::True;
    data.SetConsentToConsentManagementPlatform(Status::Obtained);
    // The ordered JSON type keeps insertion order; plain nlohmann::json would sort the keys and
    // the check on the first one would prove nothing.
    const nlohmann::ordered_json json = data;
    EXPECT_EQ(json.begin().key(), "IsSensitiveRegionForQuillmoth");
    ConsentData back;
    from_json(json, back);
    EXPECT_EQ(back.ConsentToQuillmoth, Vellum::Ternary::True);
    EXPECT_EQ(back.GetConsentToConsentManagementPlatform(), Status::Obtained);

    ConsentData damaged;
    // Both numbers lie outside their enums. Each field falls back to Undefined on its own, without
    // an exception, so a damaged record leads to asking again.
    from_json(nlohmann::ordered_json::parse(R"({"ConsentToQuillmoth": 7, "ConsentToConsentManagementPlatform": 9})"),
              damaged);
    EXPECT_EQ(damaged.ConsentToQuillmoth, Vellum::Ternary::Undefined);
    EXPECT_EQ(damaged.GetConsentToConsentManagementPlatform(), Status::Undefined);
}

}  // namespace
