#pragma once
#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

/// One game text in the three languages the game ships.
struct LangSet {
    std::string English;
    std::string Japanese;
    std::string Chinese;

    LangSet(std::string english, std::string japanese, std::string chinese)
        : English(std::move(english)), Japanese(std::move(japanese)), Chinese(std::move(chinese)) {}
};

/// The game's own text table and the language every lookup uses, process-wide.
class LangLocalizer {
public:
    // The engine's system-language numbers; the stored choice uses them too.
    static constexpr int English = 10;
    static constexpr int Japanese = 22;
    static constexpr int Chinese = 40;
    /// Preference int holding the language the player chose.
    static constexpr std::string_view LangSettingByUserKey = "LangSettingByUser";

    /// The text of `id` in the current language, with "{0}", "{1}", ... replaced by `params`.
    /// An unknown id comes back as the id itself, unformatted, so a missing text shows on screen.
    template <class... Params>
    static std::string Loc(std::string_view id, const Params&... params) {
        return Localize(id, {ToArg(params)...});
    }
    /// `pattern` with "{0}", "{1}", ... replaced by `params`; "{{" and "}}" are literal braces,
    /// and a format item without a parameter is left as written.
    static std::string FormatText(std::string_view pattern, const std::vector<std::string>& params);

    /// The language of all lookups (decided on first use).
    static int CurrentLanguage();
    /// The player's stored choice if valid, else the device language when Japanese or
    /// Simplified Chinese, else English.
    static int GetLang();
    /// Stores the player's choice (saved to disk at once) and switches to it; it also ends a
    /// language forced for this run.
    static void SetLangByUser(int langSetting);

    /// The device language as the game distinguishes it: 22, 40 or 10 (other Chinese too).
    static int DeviceLanguage();
    /// "en", "ja", "zh" -> 10, 22, 40; anything else -> nullopt.
    static std::optional<int> LanguageOfCode(std::string_view code);
    /// Forces a language for this run only (the app's --lang); nothing is stored.
    static void SetRunLanguage(int language);

    /// Every entry of the table, by id.
    static const std::map<std::string, LangSet, std::less<>>& langMap();

    /// Forgets the decided language and any run override, as a new process starts (tests).
    static void Reset();

private:
    static std::string Localize(std::string_view id, const std::vector<std::string>& params);

    static std::string ToArg(std::string_view s) { return std::string(s); }
    static std::string ToArg(const std::string& s) { return s; }
    static std::string ToArg(const char* s) { return s ? std::string(s) : std::string(); }
    template <class T>
    requires std::is_arithmetic_v<T>
    static std::string ToArg(T value) {
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else {
            char buf[64];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
            return ec == std::errc() ? std::string(buf, end) : std::string();
        }
    }
};
