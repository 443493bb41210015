/*
 * Resolves a text id to a string in the language in force and fills in its parameters. The
 * language is settled at the first lookup and cached in one process-wide state: a run override
 * wins, then the cached choice, then the stored preference, then the device. Changing the language
 * replaces that state, so later lookups follow at once, but strings already handed out do not
 * change.
 */
#include "game/text/LangLocalizer.h"

#include <charconv>
#include <cstddef>

#include "engine/app/Application.h"
#include "engine/core/ProcessResets.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/util/SavedPrefs.h"

namespace {

// Decided on first use and kept for the process, as the table is: a reload of the scene must not
// re-read the device language behind the player's back.
struct LanguageState {
    std::optional<int> current;
    std::optional<int> runOverride;
};

// Function-local statics, so the state exists from the first use however early that comes, and the
// reset is registered just once along with it.
LanguageState& State() {
    static LanguageState state;
    static const engine::ProcessReset reset("LangLocalizer language", [] { LangLocalizer::Reset(); });
    return state;
}

// Screens numbers from outside, both the stored preference and the run override; 11, for example,
// is refused.
bool IsGameLanguage(int language) {
    return language == LangLocalizer::English || language == LangLocalizer::Japanese ||
           language == LangLocalizer::Chinese;
}

const std::string& TextIn(const LangSet& set, int language) {
    if (language == LangLocalizer::Japanese) return set.Japanese;
    if (language == LangLocalizer::Chinese) return set.Chinese;
    return set.English;
}

}  // namespace

// A format item without a parameter is left as written: a text with a wrong parameter count
// still shows, never throws.
std::string LangLocalizer::FormatText(std::string_view text, const std::vector<std::string>& params) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Doubled braces are consumed as a pair before any item is looked for, so "{{0}}" gives
        // the literal "{0}" and no parameter is inserted.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            std::size_t close = text.find('}', i + 1);
            std::string_view inside =
                close == std::string_view::npos ? std::string_view() : text.substr(i + 1, close - i - 1);
            std::size_t index = 0;
            auto [end, ec] = std::from_chars(inside.data(), inside.data() + inside.size(), index);
            // The whole inside must be a number within range. With the one parameter "a",
            // "{0}/{1}" becomes "a/{1}"; "{}", "{x}" and "{-1}" stay as written, because only the
            // brace is copied and scanning goes on behind it.
            if (!inside.empty() && ec == std::errc() && end == inside.data() + inside.size() && index < params.size()) {
                out += params[index];
                // Jumps to the closing brace. The inserted text is not scanned again, so a
                // parameter containing "{0}" appears literally.
                i = close;
                continue;
            }
        }
        out += c;
    }
    return out;
}

int LangLocalizer::CurrentLanguage() {
    LanguageState& s = State();
    if (s.runOverride) return *s.runOverride;
    if (!s.current) s.current = GetLang();
    return *s.current;
}

int LangLocalizer::GetLang() {
    const std::string key(LangSettingByUserKey);
    if (engine::PlayerPrefs::HasKey(key)) {
        int stored = engine::PlayerPrefs::GetInt(key, English);
        // A damaged entry must not lock the player out of the device language.
        if (IsGameLanguage(stored)) return stored;
    }
    return DeviceLanguage();
}

void LangLocalizer::SetLangByUser(int langSetting) {
    SavedPrefs::SetInt(std::string(LangSettingByUserKey), langSetting);
    LanguageState& s = State();
    s.runOverride.reset();
    // Read back through GetLang and not taken from the argument, so a number that is not a game
    // language falls back to the device language.
    s.current = GetLang();
}

int LangLocalizer::DeviceLanguage() {
    switch (engine::Application::systemLanguage()) {
        case engine::SystemLanguage::Japanese: return Japanese;
        case engine::SystemLanguage::ChineseSimplified: return Chinese;
        default: return English;
    }
}

// Exact match only: "EN" or "zh-CN" gives nullopt.
std::optional<int> LangLocalizer::LanguageOfCode(std::string_view code) {
    if (code == "en") return English;
    if (code == "ja") return Japanese;
    if (code == "zh") return Chinese;
    return std::nullopt;
}

// Other numbers are ignored and leave an earlier override in place.
void LangLocalizer::SetRunLanguage(int language) {
    if (IsGameLanguage(language)) State().runOverride = language;
}

void LangLocalizer::Reset() { State() = LanguageState{}; }

std::string LangLocalizer::Localize(std::string_view id, const std::vector<std::string>& params) {
    const auto& table = langMap();
    auto it = table.find(id);
    if (it == table.end()) return std::string(id);
    const std::string& text = TextIn(it->second, CurrentLanguage());
    // Without parameters the text skips FormatText, so doubled braces in it would show doubled.
    if (params.empty()) return text;
    return FormatText(text, params);
}
