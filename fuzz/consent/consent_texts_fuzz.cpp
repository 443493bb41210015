// What consent and the framework's dialogs read from outside: the text table (a packed resource),
// the IAB strings a consent platform leaves in the plain preferences, and the stored "consent"
// record with its date. Any bytes must be read or refused, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/prefs/PreferenceStore.h"
#include "vellum/consent/ConsentData.h"
#include "vellum/consent/UserPrivacy.h"
#include "vellum/ui/LocalizationManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The preferences live in a folder of this run, never in a player's data folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "consent-fuzz-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) engine::PlayerPrefs::Open(std::string(made) + "/prefs.json");
    return 0;
}

namespace {

void TextTable(std::string_view bytes) {
    Vellum::UI::LocalizationManager texts;
    texts.CachedLanguage = "ja";
    texts.LoadFromTsv(bytes);
    for (const auto& [lang, entries] : texts.cache)
        for (const auto& [key, text] : entries) {
            if (text.empty()) __builtin_trap();  // empty cells are no text
            (void)texts.Get(key, "en");
            (void)texts.Get(key, "ja");
        }
}

void IabStrings(std::string_view bytes) {
    const auto split = bytes.find('\0');
    engine::PlayerPrefs::SetString("IABTCF_AddtlConsent", std::string(bytes.substr(0, split)));
    engine::PlayerPrefs::SetInt("IABTCF_gdprApplies", bytes.empty() ? -1 : static_cast<unsigned char>(bytes[0]) % 3);
    engine::PlayerPrefs::SetString("IABTCF_TCString",
                                   split == std::string_view::npos ? "" : std::string(bytes.substr(split + 1)));
    using Vellum::Ads::AdNetwork;
    const auto answers = Vellum::Consent::UserPrivacy::IsConsentedWithACString(
        {AdNetwork::AppLovin, AdNetwork::Facebook, AdNetwork::ironSource, AdNetwork::Tapjoy});
    if (answers.size() != 4) __builtin_trap();
    (void)Vellum::Consent::UserPrivacy::TCString();
}

void ConsentRecord(std::string_view bytes) {
    if (const auto date = Vellum::Consent::ParseConsentDate(bytes)) {
        // A date read back must write to a text that reads as the same instant.
        const auto again = Vellum::Consent::ParseConsentDate(Vellum::Consent::FormatConsentDate(*date));
        if (!again || again->Ticks() != date->Ticks()) __builtin_trap();
    }
    try {
        Vellum::Consent::ConsentData data;
        from_json(nlohmann::ordered_json::parse(bytes), data);
        const int status = static_cast<int>(data.GetConsentToConsentManagementPlatform());
        if (status < 0 || status > 2) __builtin_trap();
        (void)data.GetDateOfConsentToConsentManagementPlatform();
    } catch (const std::exception&) {
        // Not JSON, or not a record: the storage layer reads it as "none stored".
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0: TextTable(bytes); break;
        case 1: IabStrings(bytes); break;
        default: ConsentRecord(bytes); break;
    }
    return 0;
}
