// Durations come from settings assets and remote values: any text must parse or be refused.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "vellum/common/GameTimeSpan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Vellum::GameTimeSpan parsed;
    const bool ok = Vellum::GameTimeSpan::TryParse(text, parsed);
    try {
        Vellum::GameTimeSpan thrown = Vellum::GameTimeSpan::Parse(text);
        if (!ok) __builtin_trap();  // Parse and TryParse must agree
        (void)thrown;
    } catch (const std::invalid_argument&) {
        if (ok) __builtin_trap();
    }
    // What was read must also survive every later use.
    (void)parsed.ToString();
    (void)parsed.ToTimeSpan();
    parsed.ConvertToProperTimeUnit(true);
    (void)parsed.ToString();
    return 0;
}
