/*
 * Converts the consent record to and from JSON and stamps the platform status with the moment it
 * changed. The setter writes the status and its date together, so the two agree after each call.
 * The date is kept as text: FormatConsentDate packs UTC ticks and a kind mark into one 64-bit
 * number, and ParseConsentDate unpacks and checks it. The status is a plain int in the record, so
 * both the getter and from_json check its range before it is used as an enum.
 */
#include "vellum/consent/ConsentData.h"

#include <charconv>

#include "vellum/storages/JsonField.h"

namespace Vellum::Consent {

namespace {
constexpr std::uint64_t LocalKindBit = 1ULL << 63;
constexpr std::uint64_t KindMask = 3ULL << 62;
constexpr std::uint64_t TicksMask = ~KindMask;

// A missing key yields the fallback, while a number outside -1 to 1 yields Undefined: a stored 5
// does not keep the fallback.
Ternary ReadTernary(const nlohmann::ordered_json& json, const char* name, Ternary fallback) {
    auto it = json.find(name);
    if (it == json.end()) return fallback;
    const int v = Storages::ReadField<int>(*it, name);
    return v >= -1 && v <= 1 ? static_cast<Ternary>(v) : Ternary::Undefined;
}
}  // namespace

ConsentManagementPlatformStatus ConsentData::GetConsentToConsentManagementPlatform() const {
    const int v = ConsentToConsentManagementPlatform;
    return v >= 0 && v <= 2 ? static_cast<ConsentManagementPlatformStatus>(v)
                            : ConsentManagementPlatformStatus::Undefined;
}

void ConsentData::SetConsentToConsentManagementPlatform(ConsentManagementPlatformStatus status) {
    if (status == ConsentManagementPlatformStatus::Undefined) {
        ConsentToConsentManagementPlatform = 0;
        DateOfConsentToConsentManagementPlatformString.clear();
        return;
    }
    // Returning before the stamp is what keeps the date at the moment of the change when the same
    // status is reported again.
    if (status == GetConsentToConsentManagementPlatform()) return;
    ConsentToConsentManagementPlatform = static_cast<int>(status);
    DateOfConsentToConsentManagementPlatformString = FormatConsentDate(DateTime::Now());
}

DateTime ConsentData::GetDateOfConsentToConsentManagementPlatform() const {
    return ParseConsentDate(DateOfConsentToConsentManagementPlatformString).value_or(DateTime::MinValue());
}

std::string FormatConsentDate(const DateTime& local) {
    const std::uint64_t utc = static_cast<std::uint64_t>(local.ToUniversalTime().Ticks());
    // Read as signed, bit 63 is the sign, so the number written is the ticks minus 2^63: 0 ticks
    // gives -9223372036854775808.
    return std::to_string(static_cast<std::int64_t>(utc | LocalKindBit));
}

std::optional<DateTime> ParseConsentDate(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not part of the number, so "12x" parses as
    // 12 without an error; comparing the end pointer rejects it.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const std::uint64_t bits = static_cast<std::uint64_t>(value);
    const std::uint64_t kind = bits & KindMask;
    const std::int64_t ticks = static_cast<std::int64_t>(bits & TicksMask);
    // The mask lets through values up to 2^62 - 1, so the range is checked before a DateTime is
    // built.
    if (ticks > DateTime::MaxTicks) return std::nullopt;
    if (kind == LocalKindBit) return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
    // Written elsewhere as a plain UTC or unmarked instant: read it as the same instant.
    if (kind == 0 || kind == (1ULL << 62)) return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
    // What is left has both top bits set, such as -4611686018427387904, which holds 0 ticks but
    // neither accepted mark.
    return std::nullopt;
}

void to_json(nlohmann::ordered_json& json, const ConsentData& data) {
    json = nlohmann::ordered_json{
        {"IsSensitiveRegionForQuillmoth", static_cast<int>(data.IsSensitiveRegionForQuillmoth)},
        {"ConsentToQuillmoth", static_cast<int>(data.ConsentToQuillmoth)},
        {"ConsentToConsentManagementPlatform", data.ConsentToConsentManagementPlatform},
        {"DateOfConsentToConsentManagementPlatformString", data.DateOfConsentToConsentManagementPlatformString}};
}

void from_json(const nlohmann::ordered_json& json, ConsentData& data) {
    Storages::RequireRecordObject(json, "ConsentData");
    data.IsSensitiveRegionForQuillmoth =
        ReadTernary(json, "IsSensitiveRegionForQuillmoth", data.IsSensitiveRegionForQuillmoth);
    data.ConsentToQuillmoth = ReadTernary(json, "ConsentToQuillmoth", data.ConsentToQuillmoth);
    Storages::ReadIfPresent(json, "ConsentToConsentManagementPlatform", data.ConsentToConsentManagementPlatform);
    // to_json writes this int as it stands, so an unknown number is reset here rather than saved
    // again.
    if (data.ConsentToConsentManagementPlatform < 0 || data.ConsentToConsentManagementPlatform > 2)
        data.ConsentToConsentManagementPlatform = 0;
    Storages::ReadIfPresent(json, "DateOfConsentToConsentManagementPlatformString",
                            data.DateOfConsentToConsentManagementPlatformString);
}

}  // namespace Vellum::Consent
