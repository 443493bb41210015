/*
 * Looks up English text by id in a table built on the first call and kept afterwards.
 */
#include "game/placeholders/LangLocalizer.h"

#include <map>

std::string LangLocalizer::Loc(const std::string& id) {
    static const std::map<std::string, std::string> english = {
        {"rank.1", "Apprentice Artist"}, {"rank.2", "Street Artist"},    {"rank.3", "Exhibited Artist"},
        {"rank.4", "Trending Artist"},   {"rank.5", "Famous Artist"},    {"rank.6", "Iconic Artist"},
        {"rank.7", "Pigmentus reborn"},  {"rank.fans", "Fans"},          {"play.done", "Done"},
        {"play.fail", "Too different..."},
    };
    auto it = english.find(id);
    // An unknown id comes back unchanged, so "rank.8" yields "rank.8".
    return it == english.end() ? id : it->second;
}
