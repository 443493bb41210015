/*
 * Turns the list of waiting notifications into versioned JSON text and back. Both directions keep
 * the order they are given; nothing is sorted here. Reading is all or nothing: one bad entry
 * rejects the whole text, and a failure found by a check or thrown as an exception ends as an
 * empty optional with a reason.
 */
#include "platform/notifications/NotificationSchedule.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "vellum/common/DateTime.h"
#include "vellum/storages/JsonField.h"

namespace platform::notifications {
namespace {

// Written to each file and required when reading, so raising it makes ParseSchedule refuse the
// files saved before.
constexpr int Version = 1;

}  // namespace

std::string SerializeSchedule(const std::vector<ScheduledNotification>& schedule) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ScheduledNotification& n : schedule) {
        // The readable fireUtc is derived from fireUtcTicks and ignored by ParseSchedule, so
        // editing it by hand changes nothing. For example, 864000000000 ticks are one day and give
        // "0001-01-02 00:00:00".
        list.push_back({{"title", n.title},
                        {"text", n.text},
                        {"badge", n.badge},
                        {"channel", n.channelId},
                        {"fireUtcTicks", n.fireUtcTicks},
                        {"fireUtc", Vellum::DateTime(n.fireUtcTicks, Vellum::DateTimeKind::Utc).ToString("yyyy-MM-dd HH:mm:ss")}});
    }
    nlohmann::ordered_json file = {{"version", Version}, {"notifications", std::move(list)}};
    // Invalid UTF-8 in a title is written with replacement characters rather than failing the save.
    return file.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::optional<std::vector<ScheduledNotification>> ParseSchedule(std::string_view bytes, std::string* why) {
    auto fail = [why](std::string reason) -> std::optional<std::vector<ScheduledNotification>> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    try {
        const auto file = nlohmann::ordered_json::parse(bytes);
        if (!file.is_object()) return fail("not a JSON object");
        // Starts at 0, which the check below refuses, so a version that was not read cannot pass
        // for the current one.
        int version = 0;
        Vellum::Storages::ReadIfPresent(file, "version", version);
        if (version != Version) return fail("version " + std::to_string(version) + " is not " + std::to_string(Version));
        const auto list = file.find("notifications");
        if (list == file.end() || !list->is_array()) return fail("no list of notifications");
        std::vector<ScheduledNotification> schedule;
        for (const auto& entry : *list) {
            Vellum::Storages::RequireRecordObject(entry, "notification");
            ScheduledNotification n;
            Vellum::Storages::ReadIfPresent(entry, "title", n.title);
            Vellum::Storages::ReadIfPresent(entry, "text", n.text);
            Vellum::Storages::ReadIfPresent(entry, "badge", n.badge);
            Vellum::Storages::ReadIfPresent(entry, "channel", n.channelId);
            // The time is the one member an entry must have, because no default could stand for
            // it.
            if (!entry.contains("fireUtcTicks")) return fail("a notification without its time");
            n.fireUtcTicks = Vellum::Storages::ReadField<std::int64_t>(entry.at("fireUtcTicks"), "fireUtcTicks");
            // Both ends are allowed: 0 and MaxTicks pass, -1 fails. The number is checked here
            // before SerializeSchedule can build a DateTime from it.
            if (n.fireUtcTicks < 0 || n.fireUtcTicks > Vellum::DateTime::MaxTicks)
                return fail("a time outside the calendar");
            schedule.push_back(std::move(n));
        }
        return schedule;
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

}  // namespace platform::notifications
