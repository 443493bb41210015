/*
 * Looks up texts by key in a cache filled from a tab-separated table. Init picks the current
 * language and loads it together with English; Get then serves from the cache, and when asked for
 * another language it makes that the cached one and reads the table again. CachedLanguage is the
 * shared state: LoadFromTsv uses it to choose which columns to keep, so it must be set before a
 * load. Loading adds or overwrites entries and removes none, so texts of earlier languages stay in
 * the cache.
 */
#include "vellum/ui/LocalizationManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/Resources.h"
#include "vellum/common/LocaleInfo.h"
#include "vellum/common/io/TableData.h"
#include "vellum/ui/StringExtensions.h"

namespace Vellum::UI {

void LocalizationManager::Init() {
    if (IsInitialized()) return;
    SettingsObject::Init();
    CachedLanguage = GetLanguage();
    LoadDefault();
}

void LocalizationManager::LoadDefault() {
    // Read quietly here: a build without the table shows empty texts and logs each missing key.
    const auto text = engine::Resources::LoadText(TableResourcePath);
    if (!text) {
        engine::Log::Error(std::string("LocalizationManager.LoadDefault: the text table ") + TableResourcePath +
                           " is missing");
        return;
    }
    LoadFromTsv(*text);
}

void LocalizationManager::LoadFromTsv(std::string_view tsv) {
    const TableData table = TableData::CreateFromTsv(tsv);
    if (table.RowCount() == 0) return;
    const TableData::Row header = table[0];
    // Row 0 holds the language ids and column 0 the keys. With the header key, en, ja, de and
    // CachedLanguage ja, a row keeps its en and ja cells and drops de.
    for (std::size_t row = 1; row < table.RowCount(); ++row) {
        const TableData::Row cells = table[row];
        if (cells.empty()) continue;
        for (std::size_t j = 1; j < cells.size() && j < header.size(); ++j) {
            const std::string& lang = header[j];
            // Empty cells are not stored, so Get finds nothing for them and falls back to English.
            if (cells[j].empty() || (lang != CachedLanguage && lang != LanguageIdOfEnglish)) continue;
            cache[lang][cells[0]] = cells[j];  // a later row of the same key wins
        }
    }
}

std::string LocalizationManager::Get(const std::string& key, std::string lang) {
    if (lang.empty()) lang = GetLanguage();
    if (lang != CachedLanguage && lang != LanguageIdOfEnglish) SwitchCachedLanguage(lang);
    auto find = [&](const std::string& language) -> const std::string* {
        auto l = cache.find(language);
        if (l == cache.end()) return nullptr;
        auto k = l->second.find(key);
        return k == l->second.end() ? nullptr : &k->second;
    };
    const std::string* text = find(lang);
    // Tracks the language the text really came from: an English fallback for a Japanese request
    // keeps its ordinary spaces.
    std::string used = lang;
    if (!text) {
        text = find(LanguageIdOfEnglish);
        used = LanguageIdOfEnglish;
        if (!text) {
            engine::Log::Error("LocalizationManager: Values of Key [" + key + "] must contain English(\"en\").");
            return "";
        }
    }
    return IsAsianLanguage(used) ? StringExtensions::ReplaceToAsianSpace(*text) : *text;
}

std::map<std::string, std::string> LocalizationManager::GetValues(const std::string& key) {
    // The Get calls below can change CachedLanguage, so it is saved here and put back at the end.
    // A language without its own text yields the English one through Get's fallback.
    const std::string remembered = CachedLanguage;
    std::map<std::string, std::string> out;
    for (const char* lang : {LanguageIdOfEnglish, LanguageIdOfJapanese, LanguageIdOfGerman, LanguageIdOfFrench,
                             LanguageIdOfSpanish, LanguageIdOfKorean, LanguageIdOfZhHans, LanguageIdOfZhHant}) {
        std::string text = Get(key, lang);
        if (!text.empty()) out[lang] = std::move(text);
    }
    CachedLanguage = remembered;
    LoadDefault();
    return out;
}

std::string LocalizationManager::GetLanguage() const {
    if (std::string selected = GetSelectedLanguage(); !selected.empty()) return selected;
    if (std::string device = GetDeviceLanguage(); !device.empty()) return device;
    return LanguageIdOfEnglish;
}

std::string LocalizationManager::GetSelectedLanguage() const {
    return engine::PlayerPrefs::GetString(LocalPrefsKeyForSelectedLanguage, "");
}

// Leaves the cache alone; the next Get without a language reads this preference and switches then.
void LocalizationManager::SetSelectedLanguage(const std::string& lang) {
    engine::PlayerPrefs::SetString(LocalPrefsKeyForSelectedLanguage, lang);
    engine::PlayerPrefs::Save();
}

void LocalizationManager::ResetSelectedLanguage() { engine::PlayerPrefs::DeleteKey(LocalPrefsKeyForSelectedLanguage); }

std::string LocalizationManager::GetDeviceLanguage() const {
    const auto locale = LocaleInfo::Current();
    std::string language = locale->Language();
    // rfind with position 0 is a prefix test, so codes that do not start with zh are returned
    // unchanged. A Chinese locale id containing TW, such as zh_TW, gives zh-Hant.
    if (language.rfind(LanguageIdOfZh, 0) != 0) return language;
    const std::string id = locale->LocaleId();
    for (const char* traditional : {"HK", "TW", "MO"})
        if (id.find(traditional) != std::string::npos) return LanguageIdOfZhHant;
    return LanguageIdOfZhHans;
}

// True means that the cached language changed, even if the table could not be read.
bool LocalizationManager::SwitchCachedLanguage(const std::string& lang) {
    if (lang == CachedLanguage || lang == LanguageIdOfEnglish) return false;
    CachedLanguage = lang;
    LoadDefault();
    return true;
}

bool LocalizationManager::IsAsianLanguage(const std::string& lang) {
    return lang == LanguageIdOfJapanese || lang == LanguageIdOfKorean || lang.rfind(LanguageIdOfZh, 0) == 0;
}

std::string LocalizationManager::ReplaceSpaceIfAsianLanguage(const std::string& origin, const std::string& lang) const {
    if (origin.empty()) return origin;
    return IsAsianLanguage(lang.empty() ? GetLanguage() : lang) ? StringExtensions::ReplaceToAsianSpace(origin)
                                                                 : origin;
}

void from_json(const nlohmann::ordered_json&, LocalizationManager&) {}

}  // namespace Vellum::UI
