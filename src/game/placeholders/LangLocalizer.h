#pragma once
// STAND-IN for LangLocalizer (game text localization, built later): the English texts of the keys
// the level flow and the fans panel use, with the real one's lookup signature. Unknown keys come
// back as the key itself, as the real table does for a missing text.
#include <string>

/// Game texts by key for the current language (stand-in: English only).
class LangLocalizer {
public:
    static std::string Loc(const std::string& id);
};
