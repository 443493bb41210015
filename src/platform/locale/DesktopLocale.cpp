/*
 * Turns the POSIX locale variables into a locale id, a language and a region. Each query goes
 * through Read, which picks the variable, has Parse take its value apart and then lays the chosen
 * region, if there is one, over the result. Nothing is cached, so a changed variable shows in the
 * next answer. All the constructors end in the one that takes an environment function, which lets
 * a caller supply variables without touching the process.
 */
#include "platform/locale/DesktopLocale.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

namespace platform::locale {
namespace {

std::optional<std::string> ProcessVariable(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

// ASCII only, whatever the C locale says: locale names are ASCII.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool AllLetters(std::string_view text) { return std::all_of(text.begin(), text.end(), IsLetter); }
bool AllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }

std::string Cased(std::string_view text, char (*to)(char)) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), to);
    return out;
}

// Yields at least one element, so front() is valid even for "". "zh-Hans_CN" gives "zh", "Hans"
// and "CN", as views into the caller's characters, which must outlive them.
std::vector<std::string_view> Segments(std::string_view name) {
    std::vector<std::string_view> out;
    while (true) {
        const std::size_t cut = name.find_first_of("_-");
        out.push_back(name.substr(0, cut));
        if (cut == std::string_view::npos) return out;
        name.remove_prefix(cut + 1);
    }
}

}  // namespace

DesktopLocale::DesktopLocale() : DesktopLocale(&ProcessVariable) {}

DesktopLocale::DesktopLocale(std::string region) : DesktopLocale(&ProcessVariable, std::move(region)) {}

DesktopLocale::DesktopLocale(Environment environment, std::string region)
    : environment(std::move(environment)), region(std::move(region)) {}

std::optional<std::string> DesktopLocale::RegionCode(std::string_view text) {
    if ((text.size() == 2 && AllLetters(text)) || (text.size() == 3 && AllDigits(text))) return Cased(text, Upper);
    return std::nullopt;
}

std::string DesktopLocale::LocaleId() { return Read().id; }
std::string DesktopLocale::Language() { return Read().language; }
std::string DesktopLocale::Region() { return Read().region; }

DesktopLocale::Parts DesktopLocale::Read() const {
    Parts parts;
    // The first variable set to something wins, even "C": the C library does not look further.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::optional<std::string> value = environment(name);
        // A variable set to "" counts as unset: an empty LC_ALL lets LANG=de_DE decide.
        if (value && !value->empty()) {
            parts = Parse(*value);
            break;
        }
    }
    if (region.empty()) return parts;
    // The id keeps its language and script and takes the chosen region: "ja_JP" with US is "ja_US".
    if (!parts.region.empty()) parts.id.resize(parts.id.size() - parts.region.size() - 1);
    // Without a language the id stays "": "C" with the region US gives the id "" but the region
    // "US".
    if (!parts.language.empty()) parts.id += "_" + region;
    parts.region = region;
    return parts;
}

DesktopLocale::Parts DesktopLocale::Parse(std::string_view name) {
    name = name.substr(0, name.find_first_of(".@"));
    const std::vector<std::string_view> segments = Segments(name);
    const std::string_view language = segments.front();
    // The length bounds turn away "C" with one letter and "POSIX" with five; an empty name fails
    // here too.
    if (language.size() < 2 || language.size() > 3 || !AllLetters(language)) return {};

    Parts parts;
    parts.language = Cased(language, Lower);
    parts.id = parts.language;
    std::size_t next = 1;
    // `next` moves on only when a script is found, so the region is looked for in the second
    // segment of "zh_CN" and in the third of "zh_Hans_CN".
    if (next < segments.size() && segments[next].size() == 4 && AllLetters(segments[next])) {
        std::string script = Cased(segments[next], Lower);
        script[0] = Upper(script[0]);
        parts.id += "_" + script;
        ++next;
    }
    // Only this one segment is tried as a region: "1996" in "de_1996" is neither two letters nor
    // three digits, so the id is "de" and the region "".
    if (next < segments.size()) {
        const std::string_view region = segments[next];
        if ((region.size() == 2 && AllLetters(region)) || (region.size() == 3 && AllDigits(region))) {
            parts.region = Cased(region, Upper);
            parts.id += "_" + parts.region;
        }
    }
    return parts;
}

}  // namespace platform::locale
