#pragma once
#include <memory>
#include <string>

#include "vellum/analytics/RecordingAdapter.h"
#include "vellum/common/DateTime.h"
#include "vellum/common/TimeSpan.h"
#include "vellum/common/WallClock.h"
#include "vellum/storages/FreshDataDir.h"
#include "vellum/storages/LocalPrefs.h"

namespace vellum_test {

/// A fresh install on a fixed wall clock in a fixed time zone (UTC+9, whatever the machine's),
/// with every analytics event recorded. Restart() is a new start of the app on the same folder
/// at the clock's current time.
class UserFixture {
public:
    static constexpr std::int64_t ZoneOffset = 9 * Vellum::TimeSpan::TicksPerHour;

    UserFixture() : clock(0, ZoneOffset) {
        SetLocal(Vellum::DateTime(2024, 3, 10, 21, 30, 0));
        Vellum::DateTime::SetClock(&clock);
        recorder = RecordingAdapter::AddToManager();
    }
    ~UserFixture() { Vellum::DateTime::SetClock(nullptr); }
    UserFixture(const UserFixture&) = delete;
    UserFixture& operator=(const UserFixture&) = delete;

    /// Sets the clock to a local time of the fixture's zone.
    void SetLocal(Vellum::DateTime local) { clock.SetUtcTicks(local.Ticks() - ZoneOffset); }
    void Advance(Vellum::TimeSpan span) { clock.AdvanceTicks(span.Ticks()); }
    /// Every manager dropped and the preferences read again; the recorder joins the new analytics.
    void Restart() {
        data.Restart();
        recorder = RecordingAdapter::AddToManager();
    }
    /// The stored record's JSON text, as the preference wrapper returns it.
    static std::string Stored(const std::string& key) { return Vellum::IOUtility::LocalPrefs::LoadEncryptedString(key, ""); }

    pigtest::FreshDataDir data;
    Vellum::ManualWallClock clock;
    std::shared_ptr<RecordingAdapter> recorder;
};

}  // namespace vellum_test
