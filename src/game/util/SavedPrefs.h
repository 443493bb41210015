#pragma once
#include <string>

/// The game's stored preferences: each change is written to the preference file at once, so a
/// kill right after a clear or a choice loses nothing (the engine's store itself saves only when
/// told). Every preference the game keeps (stars, fans, language, skins) goes through here. A
/// failed write keeps the change in memory and is retried by the next one.
class SavedPrefs {
public:
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
};
