#pragma once
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// One preference value; the store keeps its type with it, so an int stays an int across a reload.
using PreferenceValue = std::variant<int, float, std::string>;
/// Every preference by key.
using PreferenceEntries = std::map<std::string, PreferenceValue>;

/// What the bytes of a preference file decode to.
struct PreferenceDecode {
    enum class Outcome {
        Ok,           ///< entries hold every well-formed entry of the file
        Damaged,      ///< not a preference file: malformed or truncated JSON, or another shape
        OutOfMemory,  ///< the bytes could not be looked at now; says nothing about the file
    };
    Outcome outcome = Outcome::Damaged;
    PreferenceEntries entries;
    /// Keys of an Ok file's entries left out because their type, value or range is wrong.
    std::vector<std::string> droppedKeys;
    /// Why it is not Ok, for the log; never holds any of the file's content.
    std::string reason;
};

/// Decodes a preference file's bytes. Pure (no files, no log) and never throws, so the store and
/// the fuzzer share it.
PreferenceDecode DecodePreferences(std::string_view bytes);

/// The bytes of a preference file holding entries. Strings that are not valid UTF-8 are stored
/// with replacement characters. Throws std::bad_alloc only.
std::string EncodePreferences(const PreferenceEntries& entries);

/// A value as text, for inspection: ints and floats as numbers ("nan", "inf", "-inf" too).
std::string PreferenceText(const PreferenceValue& value);

}  // namespace engine
