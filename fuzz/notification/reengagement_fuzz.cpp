// Arbitrary bytes as a "reengagement" document and as the desktop's notification schedule file:
// neither reader may crash, every notification a document yields must validate and schedule
// without throwing, and a schedule that reads must write back to the same schedule.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/notifications/NotificationSchedule.h"
#include "vellum/common/DateTime.h"
#include "vellum/common/WallClock.h"
#include "vellum/notification/ReengagementRemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A fixed now, so a run reproduces.
    static Vellum::ManualWallClock clock(Vellum::DateTime(2024, 3, 1, 11, 0, 0).Ticks(), 9 * Vellum::TimeSpan::TicksPerHour);
    Vellum::DateTime::SetClock(&clock);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    if (auto config = Vellum::Notification::ReengagementRemoteConfig::Parse(bytes)) {
        for (auto* notification : config->GetValidNotifications()) {
            if (notification->Schedule() <= Vellum::DateTime::Now()) std::abort();
            if (notification->RepeatCount() < 1 || notification->RepeatCount() > 100) std::abort();
            (void)notification->Title();
            (void)notification->Body();
        }
        (void)config->ToString();
    }

    if (auto schedule = platform::notifications::ParseSchedule(bytes)) {
        auto again = platform::notifications::ParseSchedule(platform::notifications::SerializeSchedule(*schedule));
        if (!again || *again != *schedule) std::abort();
    }
    return 0;
}
