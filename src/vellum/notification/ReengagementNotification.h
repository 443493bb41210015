#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "vellum/common/DateTime.h"
#include "vellum/common/TimeSpan.h"

namespace Vellum::Notification {

/// One come-back notification as the configuration describes it: texts, badge, when it fires
/// (a delay, optionally a time of day) and how often it repeats; validated once, on first use.
class ReengagementNotification {
public:
    enum class NotificationType : std::int32_t { Undefined = -1, Delayed = 0, Timed = 1 };

    static constexpr char RepeatSplitter = 'x';
    /// The most repetitions one entry schedules: a count without a number gets it, a larger count
    /// is cut to it (a remote value must not flood the device's scheduler).
    static constexpr int MaxRepeatCount = 100;
    /// Shown as the text when the title is empty (the body becomes the title).
    static constexpr const char* DefaultText = "Tap to play!";

    std::string title;
    std::string body;
    int badge = 0;
    std::string delay;
    std::string time;
    std::string repeat;

    NotificationType Type();
    TimeSpan RepeatInterval();
    int RepeatCount();
    int Badge() const { return badge; }
    /// The title, or the body when the title is empty.
    std::string Title() const;
    /// The body, or "Tap to play!" when the title is empty.
    std::string Body() const;
    /// When it fires next (local time, from DateTime::Now()); the minimum date when the entry
    /// does not validate or its time lies past the calendar's end.
    DateTime Schedule();
    /// Validates, and the schedule lies after now.
    bool IsValid();

    /// "[Reengagement: Delayed(2h) - Come back!]" and the other forms (diagnostics).
    std::string ToString();

private:
    bool Validate();
    bool ValidateSchedule();
    bool ValidateRepeat();

    TimeSpan _delay;
    TimeSpan _time;
    TimeSpan _repeatInterval;
    int _repeatCount = 1;
    NotificationType _type = NotificationType::Undefined;
    bool isValid = false;
    bool isValidated = false;
};

/// Reads the six members, each optional; a member of the wrong kind throws
/// Storages::DamagedRecordError.
void from_json(const nlohmann::ordered_json& json, ReengagementNotification& notification);

}  // namespace Vellum::Notification
