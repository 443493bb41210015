/*
 * Builds the result byte by byte: unreserved bytes are copied, the others become a percent sign
 * and two hex digits, so a space (0x20) gives "%20".
 */
#include "vellum/common/UriEscape.h"

namespace Vellum {

namespace {
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}
}  // namespace

std::string EscapeUriComponent(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, so that bytes from 0x80 up give a table index of 8 to 15, not a negative one.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            escaped.push_back(ch);
            continue;
        }
        escaped.push_back('%');
        escaped.push_back(Hex[c >> 4]);
        escaped.push_back(Hex[c & 0x0F]);
    }
    return escaped;
}

}  // namespace Vellum
