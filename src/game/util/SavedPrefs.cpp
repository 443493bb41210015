/*
 * Follows each preference change with a save, so setting several values costs one save for each.
 */
#include "game/util/SavedPrefs.h"

#include "engine/prefs/PreferenceStore.h"

void SavedPrefs::SetInt(const std::string& key, int value) {
    engine::PlayerPrefs::SetInt(key, value);
    engine::PlayerPrefs::Save();
}

void SavedPrefs::SetString(const std::string& key, const std::string& value) {
    engine::PlayerPrefs::SetString(key, value);
    engine::PlayerPrefs::Save();
}
