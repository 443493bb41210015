// The consent strings the stand-in platform writes, read back bit by bit as any TCF decoder would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/consent/TcString.h"

namespace {

using platform::consent::TcModel;

// Base64url (no padding) to a string of '0' and '1'.
std::string Bits(const std::string& base64url) {
    // A character's position is its six-bit value, with '-' as 62 and '_' as 63. "C" is at
    // position 2 and becomes "000010".
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string bits;
    for (char c : base64url) {
        const auto v = alphabet.find(c);
        // A '.' between segments is not in the alphabet either, so a string of more than one
        // segment fails here.
        if (v == std::string::npos) {
            ADD_FAILURE() << "not Base64url: " << c;
            return bits;
        }
        // The highest bit comes first, so fields can be compared as they are written, even across
        // character borders.
        for (int i = 5; i >= 0; --i) bits += ((v >> i) & 1U) ? '1' : '0';
    }
    return bits;
}

TEST(TcString, CoreSegmentMatchesTheFieldsDecodedByHand) {
    TcModel m;
    m.createdDeciseconds = 15'000'000'000;  // 2017-07-14 02:40 UTC
    // Ten deciseconds, one second, after the creation time, so swapped time fields would be
    // noticed.
    m.lastUpdatedDeciseconds = 15'000'000'010;
    m.cmpId = 999;
    m.cmpVersion = 1;
    m.consentScreen = 1;
    // Given in lower case but encoded as capitals counted from A as 0, six bits each: E is 4,
    // "000100", and N is 13, "001101".
    m.consentLanguage = "en";
    m.vendorListVersion = 1;
    m.tcfPolicyVersion = 4;
    // Purposes count from 1 and the leftmost bit is purpose 1, so {1, 2, 3} starts "111" and {2}
    // starts "010".
    m.purposesConsent = {1, 2, 3};
    m.purposesLITransparency = {2};
    // The highest id sets the length of the bit field: 5 gives five bits, and ids 2 and 5 make
    // "01001".
    m.vendorConsents = {2, 5};
    const std::string encoded = platform::consent::EncodeTcString(m);
    EXPECT_EQ(encoded.find_first_of("+/="), std::string::npos);
    const std::string bits = Bits(encoded);

    struct Field {
        const char* name;
        const char* expected;
    };
    // Each field as the format lays it out, written down from the values above.
    const std::vector<Field> fields = {
        {"Version 2", "000010"},
        {"Created", "001101111110000100011101011000000000"},
        {"LastUpdated", "001101111110000100011101011000001010"},
        {"CmpId 999", "001111100111"},
        {"CmpVersion 1", "000000000001"},
        {"ConsentScreen 1", "000001"},
        {"ConsentLanguage EN", "000100001101"},
        {"VendorListVersion 1", "000000000001"},
        {"TcfPolicyVersion 4", "000100"},
        {"IsServiceSpecific", "1"},
        {"UseNonStandardTexts", "0"},
        {"SpecialFeatureOptIns", "000000000000"},
        {"PurposesConsent 1-3", "111000000000000000000000"},
        {"PurposesLITransparency 2", "010000000000000000000000"},
        {"PurposeOneTreatment", "0"},
        {"PublisherCC AA", "000000000000"},
        {"MaxVendorId 5", "0000000000000101"},
        {"IsRangeEncoding", "0"},
        {"Vendors 2 and 5", "01001"},
        {"LI MaxVendorId 0", "0000000000000000"},
        {"LI IsRangeEncoding", "0"},
        {"NumPubRestrictions", "000000000000"},
    };
    // The offset moves on by the width of each expected field, whether or not it matched, so one
    // wrong value is reported under its own name. LastUpdated, for example, starts at 6 + 36 = 42.
    std::size_t at = 0;
    for (const Field& f : fields) {
        const std::string want = f.expected;
        EXPECT_EQ(bits.substr(at, want.size()), want) << f.name << " at bit " << at;
        at += want.size();
    }
    // Only zero padding to whole bytes, then to whole Base64 characters, follows.
    EXPECT_EQ(at, 264u);
    EXPECT_EQ(bits.substr(at).find('1'), std::string::npos);
    // At most seven bits fill up a byte and at most five a character. The 264 bits here are
    // already 33 bytes and 44 characters.
    EXPECT_LT(bits.size() - at, 8u + 6u);
}

TEST(AdditionalConsent, ListsTheAcceptedProvidersInOrder) {
    // The order is by number: as text, "1301" would come before "89".
    EXPECT_EQ(platform::consent::EncodeAdditionalConsent({1301, 89}), "2~89.1301~dv.");
    // With no provider both tildes stay, with nothing between them.
    EXPECT_EQ(platform::consent::EncodeAdditionalConsent({}), "2~~dv.");
}

}  // namespace
