#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/sdl/Rumble.h"
#include "platform/vibration/DesktopVibratorService.h"
#include "platform/vibration/PatternClock.h"
#include "vellum/storages/FreshDataDir.h"
#include "vellum/vibration/VibrationEffect.h"
#include "vellum/vibration/VibrationManager.h"
#include "vellum/vibration/VibratorService.h"

namespace {

using namespace std::chrono_literals;
using platform::vibration::DesktopVibratorService;
using Vellum::Vibration::VibrationEffect;

// Time that moves only when the test lets the service's wait end: each wait ends exactly at its
// deadline, so everything the rumble sees is stamped with the pattern's own times.
class StepClock : public platform::vibration::PatternClock {
public:
    std::chrono::milliseconds Now() override {
        std::lock_guard lock(mutex_);
        return now_;
    }
    void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, std::chrono::milliseconds until,
                   const std::function<bool()>& stop) override {
        while (!stop()) {
            {
                std::lock_guard own(mutex_);
                if (now_ >= until) break;
                waitingUntil_ = until;
            }
            wake.wait_for(lock, 1ms, stop);
        }
        std::lock_guard own(mutex_);
        waitingUntil_.reset();
    }
    /// When the service waits and `more()` still holds, ends its wait; false otherwise. `more` is
    /// asked under the clock's lock, so what the service did before it began to wait is seen.
    bool EndWaitWhile(const std::function<bool()>& more) {
        std::lock_guard lock(mutex_);
        if (!waitingUntil_ || !more()) return false;
        now_ = *waitingUntil_;
        waitingUntil_.reset();
        return true;
    }

private:
    std::mutex mutex_;
    std::chrono::milliseconds now_{0};
    std::optional<std::chrono::milliseconds> waitingUntil_;
};

// What the motors were told, and when.
struct Motor {
    std::int64_t at;
    std::uint16_t strength;      // 0: stopped
    std::uint32_t milliseconds;  // 0 for a stop
    bool operator==(const Motor&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Motor& m) {
    return out << "{at " << m.at << ", strength " << m.strength << ", " << m.milliseconds << " ms}";
}

class FakeRumble : public engine::Rumble {
public:
    explicit FakeRumble(StepClock& clock) : clock_(clock) {}
    bool Available() override { return attached; }
    bool Start(std::uint16_t strength, std::uint32_t milliseconds) override {
        Record({clock_.Now().count(), strength, milliseconds});
        return attached;
    }
    void Stop() override { Record({clock_.Now().count(), 0, 0}); }
    std::vector<Motor> Calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    std::atomic<bool> attached = true;

private:
    void Record(Motor motor) {
        std::lock_guard lock(mutex_);
        calls_.push_back(motor);
    }
    StepClock& clock_;
    std::mutex mutex_;
    std::vector<Motor> calls_;
};

constexpr std::uint16_t Gentle = 45 * 257;  // 45 of 255

class DesktopVibratorTest : public ::testing::Test {
protected:
    // Ends each wait of the service until the motors have been told `count` things; false when
    // that does not happen within seconds of real time.
    bool PlayUntil(std::size_t count) { return Await(count, true); }
    // Waits, without moving the clock, until the motors have been told `count` things.
    bool Seen(std::size_t count) { return Await(count, false); }

    bool Await(std::size_t count, bool moveTime) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        auto more = [&] { return rumble->Calls().size() < count; };
        while (more()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (!moveTime || !clock->EndWaitWhile(more)) std::this_thread::sleep_for(100us);
        }
        return true;
    }
    ~DesktopVibratorTest() override { Vellum::Vibration::VibratorService::Install(nullptr); }

    std::shared_ptr<StepClock> clock = std::make_shared<StepClock>();
    std::shared_ptr<FakeRumble> rumble = std::make_shared<FakeRumble>(*clock);
    std::unique_ptr<DesktopVibratorService> service =
        std::make_unique<DesktopVibratorService>(DesktopVibratorService::Def{rumble, clock});
};

TEST_F(DesktopVibratorTest, PlaysEachVibrationOnTheClockAtItsStrength) {
    struct Case {
        const char* name;
        std::function<void(DesktopVibratorService&)> vibrate;
        std::vector<Motor> motors;
    };
    const std::vector<Case> cases = {
        {"one-shot", [](auto& s) { s.Vibrate(30); }, {{0, Gentle, 30}, {30, 0, 0}}},
        {"plain pattern: off, on, off, on",
         [](auto& s) {
             s.Vibrate({0, 15, 60, 15}, -1);
         },
         {{0, Gentle, 15}, {15, 0, 0}, {75, Gentle, 15}, {90, 0, 0}}},
        {"NotificationFailure waveform",
         [](auto& s) {
             s.Vibrate(VibrationEffect::CreateWaveform({0, 15, 50, 15, 50, 20}, {0, 45, 0, 45, 0, 45}, -1));
         },
         {{0, Gentle, 15}, {15, 0, 0}, {65, Gentle, 15}, {80, 0, 0}, {130, Gentle, 20}, {150, 0, 0}}},
        {"an effect's own amplitudes, the default one gentle",
         [](auto& s) {
             s.Vibrate(VibrationEffect::CreateWaveform({10, 20}, {255, VibrationEffect::DefaultAmplitude}, -1));
         },
         {{0, 0xFFFF, 10}, {10, Gentle, 20}, {30, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock = std::make_shared<StepClock>();
        rumble = std::make_shared<FakeRumble>(*clock);
        service = std::make_unique<DesktopVibratorService>(DesktopVibratorService::Def{rumble, clock});
        c.vibrate(*service);
        ASSERT_TRUE(PlayUntil(c.motors.size()));
        service.reset();  // joins the thread: nothing more reaches the motors after the pattern
        EXPECT_EQ(rumble->Calls(), c.motors);
    }
}

TEST_F(DesktopVibratorTest, ANewVibrationOrACancelEndsThePlayingOneAtOnce) {
    service->Vibrate({0, 100, 100, 100}, -1);
    ASSERT_TRUE(PlayUntil(1));
    // Asked while the first pulse runs: the motors stop and the new pulse starts at that moment.
    service->Vibrate(40);
    ASSERT_TRUE(Seen(3));
    ASSERT_TRUE(PlayUntil(4));
    EXPECT_EQ(rumble->Calls(), (std::vector<Motor>{{0, Gentle, 100}, {0, 0, 0}, {0, Gentle, 40}, {40, 0, 0}}));

    service->Vibrate({0, 10, 5}, 1);  // on 10, off 5, on 10, ... until cancelled
    ASSERT_TRUE(PlayUntil(8));
    service->Cancel();
    ASSERT_TRUE(Seen(9));
    service.reset();
    const std::vector<Motor> calls = rumble->Calls();
    EXPECT_EQ(std::vector<Motor>(calls.begin() + 4, calls.end()),
              (std::vector<Motor>{{40, Gentle, 10}, {50, 0, 0}, {55, Gentle, 10}, {65, 0, 0}, {65, 0, 0}}));
}

TEST_F(DesktopVibratorTest, RefusesWhatItCouldNotPlay) {
    engine::LogCapture log(engine::LogLevel::Debug);
    service->Vibrate({0, 0, 0}, 0);                                               // a loop of nothing
    service->Vibrate({0, 10}, 2);                                                 // repeats from past the end
    service->Vibrate(VibrationEffect::CreateWaveform({0, 10, 10}, {0, 45}, -1));  // amplitudes missing
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 3);
    service.reset();
    EXPECT_TRUE(rumble->Calls().empty());
}

// With no controller the desktop has no vibrator, so the manager's chain ends on the generic
// vibrator, whose default vibration still finds a controller plugged in later.
TEST_F(DesktopVibratorTest, TheManagerChoosesByWhetherAControllerIsAttached) {
    using Vellum::Vibration::VibrationManager;
    using Vellum::Vibration::VibratorService;
    pigtest::FreshDataDir data;
    std::shared_ptr<DesktopVibratorService> installed = std::move(service);
    VibratorService::Install(installed);

    rumble->attached = false;
    EXPECT_EQ(VibrationManager::Instance().GetVibratorName(), "Vibrator");
    EXPECT_TRUE(VibrationManager::Instance().Vibrate(VibrationManager::VibrationType::ImpactMedium));
    rumble->attached = true;
    EXPECT_TRUE(VibrationManager::Instance().Vibrate(VibrationManager::VibrationType::ImpactMedium));
    ASSERT_TRUE(PlayUntil(2));
    EXPECT_EQ(rumble->Calls(), (std::vector<Motor>{{0, Gentle, DesktopVibratorService::DefaultVibrationMilliseconds},
                                                   {DesktopVibratorService::DefaultVibrationMilliseconds, 0, 0}}));

    data.Restart();
    EXPECT_EQ(VibrationManager::Instance().GetVibratorName(), "AndroidVibratorAdvanced");
    EXPECT_TRUE(VibrationManager::Instance().Vibrate(VibrationManager::VibrationType::ImpactMedium));
    ASSERT_TRUE(PlayUntil(4));
    VibratorService::Install(nullptr);
    installed.reset();
    const std::int64_t t = DesktopVibratorService::DefaultVibrationMilliseconds;
    EXPECT_EQ(rumble->Calls()[2], (Motor{t, Gentle, 30}));
    EXPECT_EQ(rumble->Calls()[3], (Motor{t + 30, 0, 0}));
}

}  // namespace
