#pragma once
#include <optional>
#include <string_view>

#include "vellum/common/TimeSpan.h"

namespace Vellum::Notification {

/// A duration in the platform's standard text form: "[d.]hh:mm[:ss[.fffffff]]" (hours 0-23,
/// minutes and seconds 0-59) or a whole number of days, with surrounding white space. Negative
/// durations are refused: the texts read here are times of day. nullopt for anything else.
std::optional<TimeSpan> ParseStandardDuration(std::string_view text);

}  // namespace Vellum::Notification
