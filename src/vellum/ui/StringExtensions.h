#pragma once
#include <string>

namespace Vellum::UI {

/// Text helpers for the framework's dialogs.
class StringExtensions {
public:
    /// Every ASCII space becomes a no-break space (U+00A0), so Asian text is not broken at them.
    static std::string ReplaceToAsianSpace(const std::string& s);
    /// LocalizationManager's rule: no-break spaces when `lang` ("" = current) is Asian.
    static std::string ReplaceSpaceIfAsianLanguage(const std::string& s, const std::string& lang = "");
};

}  // namespace Vellum::UI
