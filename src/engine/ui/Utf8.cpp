/*
 * Decodes UTF-8 one code point at a time and classifies code points by width.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {

char32_t Next(std::string_view s, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // Read before any length check, so pos must be below the text's size.
    unsigned char b = byte(pos);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // A stray continuation byte or a sequence cut off by the end consumes one byte only, so
    // decoding resumes at the next byte.
    if (extra < 0 || pos + static_cast<std::size_t>(extra) >= s.size()) {
        ++pos;
        return b < 0x80 ? b : 0xFFFD;
    }
    // The lead byte keeps 5, 4 or 3 payload bits; E6 AE 8B gives 6, then 0x1AE, then 0x6B8B.
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    for (int i = 1; i <= extra; ++i) {
        unsigned char cb = byte(pos + static_cast<std::size_t>(i));
        if ((cb & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        c = (c << 6) | (cb & 0x3F);
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return c;
}

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace engine::utf8
