/*
 * Keeps encrypted preferences in two places, the engine's preference store and a key-value store
 * serving as a mirror. Setters encrypt the key name and any non-empty value, then write the same
 * text to both. LoadEncryptedString asks the mirror first, then the preference store, then an
 * entry under the plain key, and copies what it finds back into the encrypted places. Numbers and
 * booleans travel as text through the string functions. Lookups work only because equal key names
 * encrypt to equal text under one password and salt.
 */
#include "vellum/storages/LocalPrefs.h"

#include <memory>

#include "engine/core/ProcessResets.h"
#include "engine/prefs/PreferenceStore.h"
#include "vellum/storages/Enc.h"
#include "vellum/storages/KeyValueStore.h"
#include "vellum/storages/StorageSettings.h"
#include "vellum/storages/ValueText.h"

namespace Vellum {

namespace {

using Storages::KeyValueStore;
using Prefs = engine::PlayerPrefs;

std::unique_ptr<Enc>& CipherSlot() {
    static std::unique_ptr<Enc> cipher;
    return cipher;
}

// Looked up by name on each call rather than cached, so a repository reset cannot leave a dangling
// reference here.
KeyValueStore& Mirror() { return KeyValueStore::Get(std::string(IOUtility::LocalPrefs::MirrorName)); }

std::string EncryptKey(const std::string& key) { return IOUtility::LocalPrefs::Cipher().EncryptString(key); }

// Tampered or damaged storage must not stop the caller: it gets its default, with a warning that
// names the key but never the stored text.
std::optional<std::string> TryDecrypt(const std::string& key, const std::string& text, const char* where) {
    // Only DecryptError is turned into a missing value; a cipher that cannot be built, for
    // instance because its salt is too short, still throws to the caller.
    try {
        return IOUtility::LocalPrefs::Cipher().DecryptString(text);
    } catch (const DecryptError&) {
        engine::Log::Warning(std::string("IOUtility.LocalPrefs.LoadEncryptedString: the value of key \"") + key +
                             "\" in the " + where + " does not decrypt; the default is used");
        return std::nullopt;
    }
}

template <class T>
T ParseOr(const std::string& text, T defaultValue) {
    return Storages::ValueText::ParseNumberLenient<T>(text).value_or(defaultValue);
}

}  // namespace

// Settings are read when the cipher is first built, so later changes to them have no effect until
// a reset. Under a different password or salt, key names encrypt differently and existing entries
// are no longer found.
const Enc& IOUtility::LocalPrefs::Cipher() {
    auto& cipher = CipherSlot();
    if (!cipher) {
        const auto& settings = Storages::StorageSettings::Instance();
        cipher = std::make_unique<Enc>(settings.localPrefsPassword, settings.localPrefsSalt);
        static const engine::ProcessReset reset("LocalPrefs cipher", [] { ResetForTesting(); });
    }
    return *cipher;
}

void IOUtility::LocalPrefs::ResetForTesting() { CipherSlot().reset(); }

// An empty key is ignored. An empty value is stored as empty text, not encrypted, and loads treat
// that as unset: after saving "", a load with default "x" returns "x". With auto-save on, the
// mirror already writes its file here, before Save is called.
void IOUtility::LocalPrefs::SetEncryptedString(const std::string& key, const std::string& value) {
    if (key.empty()) return;
    const std::string ek = EncryptKey(key);
    const std::string stored = value.empty() ? std::string() : Cipher().EncryptString(value);
    Prefs::SetString(ek, stored);
    Mirror().Set(ek, stored);
}

void IOUtility::LocalPrefs::SetEncryptedInt(const std::string& key, int value) {
    SetEncryptedString(key, Storages::ValueText::FormatNumber(value));
}
void IOUtility::LocalPrefs::SetEncryptedFloat(const std::string& key, float value) {
    SetEncryptedString(key, Storages::ValueText::FormatNumber(value));
}
void IOUtility::LocalPrefs::SetEncryptedDouble(const std::string& key, double value) {
    SetEncryptedString(key, Storages::ValueText::FormatNumber(value));
}
// Booleans are stored as "1" and "0", the form LoadEncryptedBool compares against, not the
// "True"/"False" of the key-value store.
void IOUtility::LocalPrefs::SetEncryptedBool(const std::string& key, bool value) {
    SetEncryptedString(key, value ? "1" : "0");
}

void IOUtility::LocalPrefs::SaveEncryptedString(const std::string& key, const std::string& value) {
    SetEncryptedString(key, value);
    Save();
}
void IOUtility::LocalPrefs::SaveEncryptedInt(const std::string& key, int value) {
    SetEncryptedInt(key, value);
    Save();
}
void IOUtility::LocalPrefs::SaveEncryptedFloat(const std::string& key, float value) {
    SetEncryptedFloat(key, value);
    Save();
}
void IOUtility::LocalPrefs::SaveEncryptedDouble(const std::string& key, double value) {
    SetEncryptedDouble(key, value);
    Save();
}
void IOUtility::LocalPrefs::SaveEncryptedBool(const std::string& key, bool value) {
    SetEncryptedBool(key, value);
    Save();
}

// The mirror's Save does work only when changes are pending, such as after an earlier failed
// write.
void IOUtility::LocalPrefs::Save() {
    Prefs::Save();
    Mirror().Save();
}

std::string IOUtility::LocalPrefs::LoadEncryptedString(const std::string& key, const std::string& defaultValue) {
    const std::string ek = EncryptKey(key);
    auto& mirror = Mirror();
    // A mirror entry settles the result by itself: when it is empty or does not decrypt, the
    // default is returned and the preference store is not consulted.
    if (mirror.HasKey(ek)) {
        const std::string text = mirror.GetString(ek, "");
        if (text.empty()) return defaultValue;
        return TryDecrypt(key, text, "mirror").value_or(defaultValue);
    }

    const std::string stored = Prefs::GetString(ek, "");
    if (!stored.empty()) {
        auto plain = TryDecrypt(key, stored, "preference store");
        if (!plain) return defaultValue;
        // The mirror lost the entry (its file deleted or damaged): put it back.
        mirror.Set(ek, stored);
        return *plain;
    }

    // The empty key is excluded because SetEncryptedString ignores it, so the migration below
    // would delete a plain entry without storing an encrypted one.
    const std::string legacy = key.empty() ? std::string() : Prefs::GetString(key, "");
    if (legacy.empty()) return defaultValue;
    // Written by a build that stored values in the clear: encrypt it now. The preference file is
    // replaced whole, so the plain entry leaves it in the same write that brings the encrypted one.
    SetEncryptedString(key, legacy);
    Prefs::DeleteKey(key);
    Prefs::Save();
    return legacy;
}

// The default makes a round trip as text: with default 5 and nothing stored, "5" comes back and
// parses to 5. Stored text that is not a number also ends in 5, through ParseOr.
int IOUtility::LocalPrefs::LoadEncryptedInt(const std::string& key, int defaultValue) {
    return ParseOr(LoadEncryptedString(key, Storages::ValueText::FormatNumber(defaultValue)), defaultValue);
}
float IOUtility::LocalPrefs::LoadEncryptedFloat(const std::string& key, float defaultValue) {
    return ParseOr(LoadEncryptedString(key, Storages::ValueText::FormatNumber(defaultValue)), defaultValue);
}
double IOUtility::LocalPrefs::LoadEncryptedDouble(const std::string& key, double defaultValue) {
    return ParseOr(LoadEncryptedString(key, Storages::ValueText::FormatNumber(defaultValue)), defaultValue);
}
// Only "1" means true, so other non-empty text, even "True", reads as false rather than as the
// default.
bool IOUtility::LocalPrefs::LoadEncryptedBool(const std::string& key, bool defaultValue) {
    const std::string text = LoadEncryptedString(key, defaultValue ? "1" : "0");
    if (text.empty()) return defaultValue;
    return text == "1";
}

// Writing the result back fixes the default on first use: a first call with default 3 stores 3,
// and a later call with default 7 still returns 3.
int IOUtility::LocalPrefs::LoadAndSaveEncryptedInt(const std::string& key, int defaultValue) {
    int result = LoadEncryptedInt(key, defaultValue);
    SaveEncryptedInt(key, result);
    return result;
}
float IOUtility::LocalPrefs::LoadAndSaveEncryptedFloat(const std::string& key, float defaultValue) {
    float result = LoadEncryptedFloat(key, defaultValue);
    SaveEncryptedFloat(key, result);
    return result;
}
bool IOUtility::LocalPrefs::LoadAndSaveEncryptedBool(const std::string& key, bool defaultValue) {
    bool result = LoadEncryptedBool(key, defaultValue);
    SaveEncryptedBool(key, result);
    return result;
}

// Reads the preference store directly, without the mirror or the plain entry that
// LoadEncryptedString would try. An empty result is returned but not saved, so it never replaces
// an existing entry.
std::string IOUtility::LocalPrefs::LoadAndSaveEncryptedString(const std::string& key, const std::string& defaultValue) {
    const std::string stored = Prefs::GetString(EncryptKey(key), "");
    std::string result = defaultValue;
    if (!stored.empty()) result = TryDecrypt(key, stored, "preference store").value_or(defaultValue);
    if (!result.empty()) SaveEncryptedString(key, result);
    return result;
}

// Both copies have to go, because a load that misses the mirror would find the one in the
// preference store and put it back.
void IOUtility::LocalPrefs::DeleteEncryptedKey(const std::string& key) {
    const std::string ek = EncryptKey(key);
    Prefs::DeleteKey(ek);
    Mirror().Remove(ek);
}

void IOUtility::LocalPrefs::DeleteAll() {
    Prefs::DeleteAll();
    Mirror().RemoveAll();
}

// Tests presence, not readability: an entry that is empty or does not decrypt still counts,
// although loading it gives the default. A value stored only under the plain key does not count
// until a load has migrated it.
bool IOUtility::LocalPrefs::HasEncryptedKey(const std::string& key) {
    const std::string ek = EncryptKey(key);
    return Mirror().HasKey(ek) || Prefs::HasKey(ek);
}

}  // namespace Vellum
