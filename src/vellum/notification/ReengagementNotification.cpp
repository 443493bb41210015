/*
 * Turns the authored delay, time and repeat texts into a schedule and works out the fire time.
 * Validate parses them once and keeps both the verdict and the parsed values; Type,
 * RepeatInterval, RepeatCount and Schedule call it before they read those values. The texts must
 * therefore be in place before the first of these calls, since later changes are not parsed. The
 * fire time is not kept: Schedule computes it from the clock each time.
 */
#include "vellum/notification/ReengagementNotification.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "vellum/common/GameTimeSpan.h"
#include "vellum/notification/DurationText.h"
#include "vellum/storages/JsonField.h"

namespace Vellum::Notification {
namespace {

// The cast matters: isspace is undefined for a negative char, which a UTF-8 byte can be. Lower
// casts for the same reason.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return text;
}

// Keeps empty parts and returns at least one, so ValidateRepeat can read parts[0] unchecked.
// Splitting "1dx" at 'x' gives "1d" and "".
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == at) parts.emplace_back();
        else parts.back().push_back(c);
    }
    return parts;
}

// A whole number with an optional sign, as the platform's integer parse reads it.
bool ParseInt(const std::string& text, int& value) {
    std::string_view digits = text;
    // from_chars takes a minus sign but no plus, so the plus is removed first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A number too large for an int sets the error; the end check refuses trailing text such as
    // "3a".
    return error == std::errc() && end == digits.data() + digits.size();
}

}  // namespace

bool ReengagementNotification::Validate() {
    if (isValidated) return isValid;
    // Set before the checks, so a failure is remembered too and its warning is logged once.
    isValidated = true;
    body = Trimmed(body);
    // Stops at the first failure: with an empty body neither schedule nor repeat is parsed.
    isValid = !body.empty() && ValidateSchedule() && ValidateRepeat();
    return isValid;
}

// A time text makes the type Timed, with the delay kept beside it; without one the type is
// Delayed. When both are empty the result is Delayed with a zero delay.
bool ReengagementNotification::ValidateSchedule() {
    _delay = TimeSpan::Zero();
    if (!delay.empty()) {
        GameTimeSpan parsed;
        if (!GameTimeSpan::TryParse(delay, parsed) || parsed.Value() < 0.0f) {
            engine::Log::Warning("Fail to parse delay for " + delay);
            return false;
        }
        _delay = parsed.ToTimeSpan();
    }
    if (time.empty()) {
        _type = NotificationType::Delayed;
        return true;
    }
    if (auto parsed = ParseStandardDuration(time)) {
        _type = NotificationType::Timed;
        _time = *parsed;
        return true;
    }
    engine::Log::Warning("Fail to parse time for " + time);
    _type = NotificationType::Undefined;
    return false;
}

// Reads an interval with an optional count, as in "1dx3". An empty text means a single showing,
// and an interval alone repeats MaxRepeatCount times. Lowercasing first lets the splitter and
// units be written in capitals.
bool ReengagementNotification::ValidateRepeat() {
    if (repeat.empty()) {
        _repeatCount = 1;
        return true;
    }
    const std::vector<std::string> parts = Split(Lower(repeat), RepeatSplitter);
    GameTimeSpan interval;
    // The negated comparison also refuses NaN. The last test catches a positive interval so short
    // that it converts to no time at all.
    if (!GameTimeSpan::TryParse(parts[0], interval) || !(interval.Value() > 0.0f) ||
        interval.ToTimeSpan() <= TimeSpan::Zero()) {
        engine::Log::Warning("Fail to parse repeat interval for " + repeat);
        return false;
    }
    _repeatInterval = interval.ToTimeSpan();
    if (parts.size() == 1) {
        _repeatCount = MaxRepeatCount;
        engine::Log::Warning("Repeat Count " + std::to_string(MaxRepeatCount) + "(MaxRepeatCount) is not recomended");
        return true;
    }
    int count = 0;
    // "1dx3x4" names no one count: refused like any other count that does not read.
    if (parts.size() > 2 || !ParseInt(Trimmed(parts[1]), count)) {
        engine::Log::Warning("Fail to parse repeat count for " + repeat);
        return false;
    }
    if (count < 1) {
        engine::Log::Warning("The repeat count[" + std::to_string(count) + "] is invalid");
        return false;
    }
    // Too high a count is cut and stays valid, unlike one below 1, which fails the whole
    // notification.
    if (count > MaxRepeatCount) {
        engine::Log::Warning("Repeat Count " + std::to_string(count) + " is cut to " + std::to_string(MaxRepeatCount) +
                             "(MaxRepeatCount)");
        count = MaxRepeatCount;
    }
    _repeatCount = count;
    return true;
}

ReengagementNotification::NotificationType ReengagementNotification::Type() {
    Validate();
    return _type;
}

TimeSpan ReengagementNotification::RepeatInterval() {
    Validate();
    return _repeatInterval;
}

int ReengagementNotification::RepeatCount() {
    Validate();
    return _repeatCount;
}

// Without a title the body moves up into its place and Body returns DefaultText instead. Both
// methods must test the same condition, or the text would show twice or not at all.
std::string ReengagementNotification::Title() const { return title.empty() ? body : title; }

std::string ReengagementNotification::Body() const { return title.empty() ? std::string(DefaultText) : body; }

DateTime ReengagementNotification::Schedule() {
    Validate();
    const DateTime now = DateTime::Now();
    try {
        switch (_type) {
            case NotificationType::Delayed: return now + _delay;
            case NotificationType::Timed: {
                // The delay only picks the day; the hour comes from time. At 20:00 on the 5th, a
                // 6-hour delay lands on the 6th, so time 09:00 gives 09:00 on the 6th.
                DateTime at = (now + _delay).Date() + _time;
                // With no delay, 09:00 asked for at 20:00 has passed and moves to tomorrow. One
                // day is enough, because negative delays and times are refused during validation.
                if (at <= now) at = at.AddDays(1);
                return at;
            }
            case NotificationType::Undefined: break;
        }
    } catch (const std::invalid_argument&) {
        // A delay past the calendar's end never fires.
    }
    // Stands for "no fire time"; being in the past, it fails the comparison in IsValid.
    return DateTime::MinValue();
}

// Stricter than Validate: the texts must parse and the fire time must also lie ahead. Schedule is
// not computed for a notification that failed validation.
bool ReengagementNotification::IsValid() { return Validate() && Schedule() > DateTime::Now(); }

std::string ReengagementNotification::ToString() {
    const NotificationType type = Type();
    // Read directly because Type, just above, has already run the validation that sets it.
    const bool repeats = _repeatCount != 1;
    switch (type) {
        case NotificationType::Delayed:
            return repeats ? "[Reengagement: Delayed(" + delay + " " + repeat + ") - " + body + "]"
                           : "[Reengagement: Delayed(" + delay + ") - " + body + "]";
        case NotificationType::Timed:
            return repeats ? "[Reengagement: Timed(" + delay + "+" + time + " " + repeat + ") - " + body + "]"
                           : "[Reengagement: Timed(" + delay + "+" + time + ") - " + body + "]";
        case NotificationType::Undefined: break;
    }
    return "[Reengagement: Undefined]";
}

// Copies the texts without judging them; a bad one shows up at the first Validate. The cached
// verdict is not reset here, so read into an object that has not been validated yet.
void from_json(const nlohmann::ordered_json& json, ReengagementNotification& n) {
    using Storages::ReadIfPresent;
    Storages::RequireRecordObject(json, "ReengagementNotification");
    ReadIfPresent(json, "title", n.title);
    ReadIfPresent(json, "body", n.body);
    ReadIfPresent(json, "badge", n.badge);
    ReadIfPresent(json, "delay", n.delay);
    ReadIfPresent(json, "time", n.time);
    ReadIfPresent(json, "repeat", n.repeat);
}

}  // namespace Vellum::Notification
