#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::notifications {

/// One notification waiting to be shown, as the schedule file keeps it.
struct ScheduledNotification {
    std::string title;
    std::string text;
    int badge = 0;
    std::string channelId;
    /// When it is due: ticks of 100 ns since 0001-01-01 UTC.
    std::int64_t fireUtcTicks = 0;
    bool operator==(const ScheduledNotification&) const = default;
};

/// The largest schedule file read (bytes): hundreds of short notifications fit many times over.
inline constexpr std::size_t MaxScheduleFileBytes = std::size_t{1} << 20;

/// The schedule file's text: {"version": 1, "notifications": [{"title", "text", "badge",
/// "channel", "fireUtcTicks", "fireUtc"}]} ("fireUtc" is the readable form, for people only).
std::string SerializeSchedule(const std::vector<ScheduledNotification>& schedule);
/// The notifications of a schedule file's text; none, with why when asked, for text that is not
/// such a file: not JSON, another version, members of the wrong kind, ticks outside the calendar.
/// Never throws.
std::optional<std::vector<ScheduledNotification>> ParseSchedule(std::string_view bytes, std::string* why = nullptr);

}  // namespace platform::notifications
