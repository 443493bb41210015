#pragma once
#include <cstddef>
#include <string_view>

namespace engine::utf8 {

/// Decodes the code point starting at `pos` and moves `pos` past it; malformed bytes decode as
/// U+FFFD one byte at a time.
char32_t Next(std::string_view text, std::size_t& pos);
/// Whether a code point is drawn about one em wide (CJK, kana, full-width forms).
bool IsWide(char32_t c);

}  // namespace engine::utf8
