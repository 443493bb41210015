#pragma once
#include <string>
#include <string_view>

namespace Vellum {

/// Percent-encodes text for one component of a link (a query value, say): every byte outside
/// RFC 3986's unreserved set (letters, digits, "-", ".", "_", "~") becomes "%XX" with upper-case
/// hex digits, so "&", "#", "=", spaces and non-ASCII UTF-8 bytes cannot end or extend the value.
std::string EscapeUriComponent(std::string_view text);

}  // namespace Vellum
