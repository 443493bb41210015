// Whatever bytes sit in the preference file, decoding gives entries or "damaged", never a crash;
// what decoded saves to bytes that decode to the same entries again, none dropped.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Outcome = engine::PreferenceDecode::Outcome;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const engine::PreferenceDecode first = engine::DecodePreferences(bytes);
    if (first.outcome != Outcome::Ok) return 0;
    const std::string saved = engine::EncodePreferences(first.entries);
    const engine::PreferenceDecode again = engine::DecodePreferences(saved);
    if (again.outcome != Outcome::Ok || !again.droppedKeys.empty() || again.entries.size() != first.entries.size())
        __builtin_trap();
    // Compared as saved bytes: NaN never equals itself as a float, but saves the same each time.
    if (engine::EncodePreferences(again.entries) != saved) __builtin_trap();
    return 0;
}
