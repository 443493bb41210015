/*
 * Turns a consent model into the strings that ad partners read. EncodeTcString feeds the fields to
 * a BitWriter in a fixed order and width and has the collected bits written as Base64url, while
 * EncodeAdditionalConsent joins its ids as plain text. The bits carry no field names, so a decoder
 * finds a value by position alone: a changed order or width shifts everything after it.
 */
#include "platform/consent/TcString.h"

#include <algorithm>
#include <cctype>

namespace platform::consent {

// Writes the lowest `bits` bits of the value: 5 in six bits gives 000101. Anything above that
// width is cut off, so values have to fit their field.
void BitWriter::Write(std::uint64_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1U) != 0);
}

void BitWriter::WriteLetters(const std::string& letters) {
    for (std::size_t i = 0; i < 2; ++i) {
        // A missing letter counts as A, and a character outside A to Z is written as 0. "en"
        // becomes 4 and 13, thus 000100 001101.
        const char c = i < letters.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(letters[i]))) : 'A';
        Write(c >= 'A' && c <= 'Z' ? static_cast<std::uint64_t>(c - 'A') : 0, 6);
    }
}

std::string BitWriter::ToBase64Url() const {
    static constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::vector<bool> bits = bits_;
    while (bits.size() % 8 != 0) bits.push_back(false);
    std::string out;
    for (std::size_t i = 0; i < bits.size(); i += 6) {
        int v = 0;
        // Positions past the end read as zero: 16 bits give three characters, the last with four
        // real bits and two zeros.
        for (std::size_t b = 0; b < 6; ++b) v = (v << 1) | (i + b < bits.size() && bits[i + b] ? 1 : 0);
        out += Alphabet[v];
    }
    return out;
}

namespace {
void WriteFlags(BitWriter& w, const std::set<int>& on, int count) {
    for (int id = 1; id <= count; ++id) w.WriteBool(on.count(id) != 0);
}

void WriteVendorSection(BitWriter& w, const std::set<int>& vendors) {
    // The set is sorted, so its last element is the highest id and sets the field's length: {2, 5}
    // writes 5 in 16 bits, a zero flag, then 01001. An empty set writes 17 zero bits.
    const int maxId = vendors.empty() ? 0 : *vendors.rbegin();
    w.Write(static_cast<std::uint64_t>(maxId), 16);
    w.WriteBool(false);  // a bit field, not ranges
    WriteFlags(w, vendors, maxId);
}
}  // namespace

std::string EncodeTcString(const TcModel& m) {
    BitWriter w;
    // The version fills the first character alone, so every string begins with "C".
    w.Write(2, 6);
    w.Write(static_cast<std::uint64_t>(m.createdDeciseconds), 36);
    w.Write(static_cast<std::uint64_t>(m.lastUpdatedDeciseconds), 36);
    w.Write(static_cast<std::uint64_t>(m.cmpId), 12);
    w.Write(static_cast<std::uint64_t>(m.cmpVersion), 12);
    w.Write(static_cast<std::uint64_t>(m.consentScreen), 6);
    w.WriteLetters(m.consentLanguage);
    w.Write(static_cast<std::uint64_t>(m.vendorListVersion), 12);
    w.Write(static_cast<std::uint64_t>(m.tcfPolicyVersion), 6);
    w.WriteBool(m.isServiceSpecific);
    w.WriteBool(m.useNonStandardTexts);
    WriteFlags(w, m.specialFeatureOptIns, 12);
    WriteFlags(w, m.purposesConsent, 24);
    WriteFlags(w, m.purposesLITransparency, 24);
    w.WriteBool(m.purposeOneTreatment);
    w.WriteLetters(m.publisherCC);
    WriteVendorSection(w, m.vendorConsents);
    WriteVendorSection(w, m.vendorLegitimateInterests);
    w.Write(0, 12);  // no publisher restrictions
    return w.ToBase64Url();
}

std::string EncodeAdditionalConsent(const std::set<int>& providers) {
    std::string ids;
    for (int id : providers) {
        if (!ids.empty()) ids += '.';
        ids += std::to_string(id);
    }
    // {89, 1301} gives "2~89.1301~dv.", and an empty set gives "2~~dv.".
    return "2~" + ids + "~dv.";
}

}  // namespace platform::consent
