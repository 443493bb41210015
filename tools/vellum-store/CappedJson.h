#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vellum_store {

/// Our stored documents nest a few levels at most. Anything deeper is refused while it is parsed,
/// never built, since printing or walking a document recurses once per level.
inline constexpr int MaxJsonDepth = 64;

/// Parses text as JSON; nullopt with *why set when it is not JSON or nests deeper than
/// MaxJsonDepth. why never quotes text, which may be secret.
std::optional<nlohmann::ordered_json> ParseCappedJson(std::string_view text, std::string* why);

}  // namespace vellum_store
