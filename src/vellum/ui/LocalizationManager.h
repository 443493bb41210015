#pragma once
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "vellum/common/SettingsObject.h"

namespace Vellum::UI {

/// The framework's own texts (consent, update and rate dialogs) by key and language, read from the
/// tab-separated table "VellumCommon_Localization": English and one other language are loaded at
/// a time, and a lookup falls back to English.
class LocalizationManager : public SettingsObject<LocalizationManager> {
public:
    static constexpr std::string_view TypeName = "LocalizationManager";
    static constexpr const char* LocalPrefsKeyForSelectedLanguage = "LocalizationManager.SelectedLanguage";
    /// Where the table lies among the packed resources.
    static constexpr const char* TableResourcePath = "text/VellumCommon_Localization";
    static constexpr const char* LanguageIdOfEnglish = "en";
    static constexpr const char* LanguageIdOfJapanese = "ja";
    static constexpr const char* LanguageIdOfGerman = "de";
    static constexpr const char* LanguageIdOfFrench = "fr";
    static constexpr const char* LanguageIdOfSpanish = "es";
    static constexpr const char* LanguageIdOfKorean = "ko";
    static constexpr const char* LanguageIdOfZh = "zh";
    static constexpr const char* LanguageIdOfZhHans = "zh-Hans";
    static constexpr const char* LanguageIdOfZhHant = "zh-Hant";

    /// The language loaded besides English.
    std::string CachedLanguage;
    /// language id -> key -> text.
    std::map<std::string, std::map<std::string, std::string>> cache;

    void Init() override;

    /// The text of `key` in `lang` ("" = the current language), else in English (logged as an
    /// error and "" when English has none); Asian texts get no-break spaces.
    std::string Get(const std::string& key, std::string lang = "");
    /// Every language's non-empty text of `key`; leaves the cached language as it was.
    std::map<std::string, std::string> GetValues(const std::string& key);

    /// The selected language, else the device's, else "en".
    std::string GetLanguage() const;
    std::string GetSelectedLanguage() const;
    void SetSelectedLanguage(const std::string& lang);
    void ResetSelectedLanguage();
    /// The platform's language code; Chinese becomes "zh-Hant" for Hong Kong, Taiwan and Macau
    /// locales and "zh-Hans" otherwise.
    std::string GetDeviceLanguage() const;

    /// Loads `lang` besides English; false when it is already cached or is English.
    bool SwitchCachedLanguage(const std::string& lang);
    /// Japanese, Korean and every Chinese id.
    static bool IsAsianLanguage(const std::string& lang);
    /// `origin` with no-break spaces when `lang` ("" = the current language) is Asian.
    std::string ReplaceSpaceIfAsianLanguage(const std::string& origin, const std::string& lang = "") const;

    /// Reads the cached language's and English's texts from the table into the cache (adding only).
    void LoadDefault();
    /// Adds the texts of a table given as TSV text (what LoadDefault does with the packed table).
    void LoadFromTsv(std::string_view tsv);
};

/// No settings fields: the table is data of its own.
void from_json(const nlohmann::ordered_json& json, LocalizationManager& manager);

}  // namespace Vellum::UI
