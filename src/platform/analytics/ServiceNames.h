#pragma once

// The services' names: their record files are "analytics/<name>.jsonl".
namespace platform::analytics::names {

inline constexpr const char* Attribution = "attribution";
inline constexpr const char* Analytics = "analytics";
inline constexpr const char* Social = "social";
inline constexpr const char* Engine = "engine";
inline constexpr const char* Mediation = "mediation";

}  // namespace platform::analytics::names
