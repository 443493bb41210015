/*
 * Swaps ASCII spaces for no-break ones, either unconditionally or as LocalizationManager decides
 * for a language.
 */
#include "vellum/ui/StringExtensions.h"

#include "vellum/ui/LocalizationManager.h"

namespace Vellum::UI {

std::string StringExtensions::ReplaceToAsianSpace(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    // Going byte by byte works because UTF-8 never uses the space byte inside a longer character.
    for (char c : s) {
        if (c == ' ')
            out += "\xC2\xA0";
        else
            out += c;
    }
    return out;
}

std::string StringExtensions::ReplaceSpaceIfAsianLanguage(const std::string& s, const std::string& lang) {
    return LocalizationManager::Instance().ReplaceSpaceIfAsianLanguage(s, lang);
}

}  // namespace Vellum::UI
