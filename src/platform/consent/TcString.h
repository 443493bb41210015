#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace platform::consent {

/// What a transparency-and-consent string of version 2 records: the core segment's fields.
struct TcModel {
    std::int64_t createdDeciseconds = 0;  // since 1970-01-01 UTC
    std::int64_t lastUpdatedDeciseconds = 0;
    int cmpId = 0;
    int cmpVersion = 1;
    int consentScreen = 1;
    std::string consentLanguage = "EN";  // two letters A-Z
    int vendorListVersion = 1;
    int tcfPolicyVersion = 4;
    bool isServiceSpecific = true;
    bool useNonStandardTexts = false;
    std::set<int> specialFeatureOptIns;     // 1 ... 12
    std::set<int> purposesConsent;          // 1 ... 24
    std::set<int> purposesLITransparency;   // 1 ... 24
    bool purposeOneTreatment = false;
    std::string publisherCC = "AA";
    std::set<int> vendorConsents;           // vendor ids from 1
    std::set<int> vendorLegitimateInterests;
};

/// The core segment in Base64url without padding: version 2, the times, the platform's ids, the
/// screen, language, list and policy versions, the purposes and the vendor bit fields (no range
/// encoding), and no publisher restrictions.
std::string EncodeTcString(const TcModel& model);

/// The additional-consent string "2~<id>.<id>...~dv." of the providers consented to (ascending).
std::string EncodeAdditionalConsent(const std::set<int>& providers);

/// Bits written most significant first, as the string's format lays them out.
class BitWriter {
public:
    void Write(std::uint64_t value, int bits);
    void WriteBool(bool v) { Write(v ? 1 : 0, 1); }
    /// Each letter as six bits, A = 0.
    void WriteLetters(const std::string& twoLetters);
    std::size_t size() const { return bits_.size(); }
    /// The bits padded with zeros to whole bytes, as Base64url without padding.
    std::string ToBase64Url() const;

private:
    std::vector<bool> bits_;
};

}  // namespace platform::consent
