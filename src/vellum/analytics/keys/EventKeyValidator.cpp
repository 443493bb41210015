/*
 * Turns an arbitrary name into one the services accept and records each change as an error text.
 * The static entry points forward to one shared validator, whose character table is filled in its
 * constructor and only read afterwards. ValidateName first cleans the characters, then guards the
 * prefix, then checks the length, and each step works on the result of the one before.
 */
#include "vellum/analytics/keys/EventKeyValidator.h"

#include <cstdio>
#include <optional>
#include <string>

namespace Vellum::Analytics {

std::string Validation::ToString() const {
    std::string text;
    for (std::size_t i = 0; i < errors.size(); ++i) {
        if (i) text += '\n';
        text += errors[i];
    }
    return text;
}

EventKeyValidator::EventKeyValidator() {
    for (char c = 'a'; c <= 'z'; ++c) validChars[static_cast<unsigned char>(c)] = true;
    for (char c = 'A'; c <= 'Z'; ++c) validChars[static_cast<unsigned char>(c)] = true;
    // The cast keeps the index non-negative where char is signed.
    for (char c : std::string_view("1234567890_")) validChars[static_cast<unsigned char>(c)] = true;
}

const EventKeyValidator& EventKeyValidator::Instance() {
    static const EventKeyValidator validator;
    return validator;
}

Validation EventKeyValidator::Validate(std::string_view name) { return Instance().ValidateName(name); }
Validation EventKeyValidator::ValidateWithoutAssertion(std::string_view name) { return Validate(name); }

namespace {
// The length of the UTF-8 sequence starting at text[i], or none for a byte that starts none: a
// dropped character is then reported whole, and the errors stay valid text.
std::optional<std::size_t> SequenceLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // 0xC0 and 0xC1 could only start overlong forms, and 0xF5 upwards would pass U+10FFFF, so
    // these get 0, as do continuation bytes.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                                         : lead >= 0xF0 && lead < 0xF5                   ? 4
                                                                                         : 0;
    // A sequence cut off by the end of the text counts as none, which also keeps the loop below
    // inside the text.
    if (length == 0 || i + length > text.size()) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return std::nullopt;
    return length;
}

std::string ByteText(unsigned char byte) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\x%02X", byte);
    return buffer;
}
}  // namespace

Validation EventKeyValidator::ValidateName(std::string_view name) const {
    Validation result;
    // Stays empty while the name is clean. The first bad character copies everything before it:
    // "ab.c" gives "ab" at index 2, then "ab_", then "ab_c".
    std::optional<std::string> buffer;
    for (std::size_t i = 0; i < name.size();) {
        const char c = name[i];
        const auto byte = static_cast<unsigned char>(c);
        if (replaceToUnderScore.find(c) != std::string_view::npos) {
            if (!buffer) buffer.emplace(name.substr(0, i));
            *buffer += '_';
            result.errors.push_back(std::string("Wrong char:") + c);
            // Bytes from 0x80 up lie outside the 128-entry table, so the size test must come
            // first.
            ++i;
        } else if (byte < validChars.size() && validChars[byte]) {
            if (buffer) *buffer += c;
            ++i;
        } else {
            if (!buffer) buffer.emplace(name.substr(0, i));
            const auto length = SequenceLength(name, i);
            result.errors.push_back("Wrong char:" + (length ? std::string(name.substr(i, *length)) : ByteText(byte)));
            // Skips the whole character, so a two-byte letter gives one error; a stray byte
            // advances by one, which keeps the loop moving.
            i += length.value_or(1);
        }
    }
    result.validName = buffer ? std::move(*buffer) : std::string(name);
    // Runs on the cleaned text, so "ga.x" becomes "ga_x" and then "Xga_x". Once the "X" is in
    // front no further prefix can match.
    for (std::string_view prefix : prohibitedPrefixes) {
        if (result.validName.starts_with(prefix)) {
            result.validName.insert(0, "X");
            result.errors.push_back("Invalid prefix:" + std::string(prefix));
        }
    }
    if (result.validName.empty()) {
        result.validName = "Invalid";
        result.errors.push_back("Name is empty");
    } else if (result.validName.size() > MaxLength) {
        // Comes after the "X" is added, so a 40-character name with a reserved prefix grows to 41
        // and loses its last character. Only one-byte characters are left here, so the cut cannot
        // split one.
        result.validName.resize(MaxLength);
        result.errors.push_back("Name is too long");
    }
    return result;
}

}  // namespace Vellum::Analytics
