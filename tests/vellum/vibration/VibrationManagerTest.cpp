/*
 * Drives the shared vibration manager against a fake device service and checks which calls reach
 * that device. A test installs a fake, asks the manager to vibrate or cancel, then compares the
 * fake's recorded calls with the expected list. The settings file, the device's abilities and the
 * stored switch together decide the outcome, so settings and device are put in place before the
 * first Instance() call of a start. The last test needs none of this: it reads JSON into a manager
 * of its own.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "platform/vibration/FakeVibratorService.h"
#include "vellum/common/TempAssets.h"
#include "vellum/storages/FreshDataDir.h"
#include "vellum/storages/JsonField.h"
#include "vellum/storages/LocalPrefs.h"
#include "vellum/vibration/IosVibrator.h"
#include "vellum/vibration/VibrationEffect.h"
#include "vellum/vibration/VibrationManager.h"
#include "vellum/vibration/VibratorService.h"

namespace {

using platform::vibration::FakeVibratorService;
using Call = FakeVibratorService::Call;
using Vellum::Vibration::VibrationAttributes;
using Vellum::Vibration::VibrationEffect;
using Vellum::Vibration::VibrationManager;
using Vellum::Vibration::VibratorService;
using Type = VibrationManager::VibrationType;

// A fresh install on a device the test describes; Restart() starts the app again on the same
// folder and device.
class VibrationFixture : public ::testing::Test {
protected:
    // The installed service is global state; left in place, it would carry this test's device into
    // the next test.
    ~VibrationFixture() override { VibratorService::Install(nullptr); }

    // Installs a new fake with an empty call list in place of the one before. The fixture drops
    // its share of the old fake here, so references from earlier calls must not be used
    // afterwards.
    FakeVibratorService& Device(int apiLevel, bool hasVibrator = true) {
        device = std::make_shared<FakeVibratorService>(apiLevel, hasVibrator);
        VibratorService::Install(device);
        return *device;
    }
    // Drops the managers and reads the preferences again. The settings file and the installed
    // device stay as they are, so a test that wants others sets them before it next asks for the
    // manager.
    void Restart() { data.Restart(); }

    vellum_test::TempAssets assets;
    pigtest::FreshDataDir data;
    std::shared_ptr<FakeVibratorService> device;
};

TEST_F(VibrationFixture, InitChoosesTheBestVibratorTheDeviceSupports) {
    struct Case {
        const char* name;
        int apiLevel;
        bool hasVibrator;
        // The settings JSON; nullopt stands for an empty object, which leaves the choice to the
        // defaults.
        std::optional<std::string> asset;
        std::string vibrator;
        bool supported;
        std::string warning;  // empty: none
    };
    const std::vector<Case> cases = {
        {"API 25 has no effects", 25, true, std::nullopt, "AndroidVibrator", true, ""},
        {"API 26 has effects", 26, true, std::nullopt, "AndroidVibratorAdvanced", true, ""},
        {"API 33", 33, true, std::nullopt, "AndroidVibratorAdvanced", true, ""},
        {"API 34", 34, true, std::nullopt, "AndroidVibratorAdvanced", true, ""},
        // Effects alone do not make a vibrator: the chain falls through to the generic one.
        {"no vibrator", 34, false, std::nullopt, "Vibrator", true, "The vibrator is not supported: AndroidVibrator"},
        {"plain by setting", 34, true, R"({"androidVibrator": 0})", "AndroidVibrator", true, ""},
        {"the game's own by setting", 34, true, R"({"androidVibrator": 2})", "None", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before Instance(): a manager kept from the previous case would still hold the
        // vibrator chosen for that device.
        Restart();
        // Written in each case, even as an empty object, because the file outlasts Restart() and
        // the previous case's setting would otherwise still apply.
        assets.WriteSettings("VibrationManager", c.asset.value_or("{}"));
        Device(c.apiLevel, c.hasVibrator);
        // Capture starts before the manager is asked for, so that a warning logged while it
        // chooses its vibrator is counted.
        engine::LogCapture log(engine::LogLevel::Debug);
        VibrationManager& manager = VibrationManager::Instance();
        EXPECT_EQ(manager.GetVibratorName(), c.vibrator);
        EXPECT_EQ(manager.IsSupported(), c.supported);
        EXPECT_EQ(manager.Vibrate(Type::ImpactLight), c.supported);
        // Counts errors as well as warnings. Without a vibrator exactly one entry is expected: the
        // rejected vibrator is reported, and the generic one that takes its place adds none.
        EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), c.warning.empty() ? 0 : 1);
        if (!c.warning.empty()) {
            EXPECT_TRUE(log.Contains(c.warning));
        }
    }
}

// Every type on each kind of device: the plain vibrator's durations and patterns, the effect
// vibrator's one-shots and waveforms at amplitude 45, with the media attributes from API 34 only.
TEST_F(VibrationFixture, EachTypeSendsItsDurationPatternOrEffect) {
    const VibrationAttributes media{VibrationAttributes::UsageMedia};
    auto oneShot = [](std::int64_t ms) { return VibrationEffect::CreateOneShot(ms, 45); };
    // Timings and amplitudes pair up by index, starting with a pause: {0, 15, 60, 15} with {0, 45,
    // 0, 45} is no wait, 15 ms on, 60 ms off, 15 ms on. The final -1 means the waveform does not
    // repeat.
    auto waveform = [](std::vector<std::int64_t> timings, std::vector<int> amplitudes) {
        return VibrationEffect::CreateWaveform(std::move(timings), std::move(amplitudes), -1);
    };
    struct Case {
        Type type;
        Call plain;
        VibrationEffect effect;
    };
    const std::vector<Case> types = {
        {Type::SelectionChange, Call::Duration(15), oneShot(15)},
        {Type::ImpactLight, Call::Duration(20), oneShot(20)},
        {Type::ImpactMedium, Call::Duration(30), oneShot(30)},
        {Type::ImpactHeavy, Call::Duration(40), oneShot(40)},
        {Type::NotificationSuccess, Call::Pattern({0, 15, 60, 15}, -1), waveform({0, 15, 60, 15}, {0, 45, 0, 45})},
        {Type::NotificationWarning, Call::Pattern({0, 15, 120, 15}, -1), waveform({0, 15, 120, 15}, {0, 45, 0, 45})},
        {Type::NotificationFailure, Call::Pattern({0, 15, 50, 15, 50, 20}, -1),
         waveform({0, 15, 50, 15, 50, 20}, {0, 45, 0, 45, 0, 45})},
        {Type::DefaultVibrate, Call::Duration(1000), oneShot(1000)},
    };
    // The levels sit on both sides of two limits: 25 and 26 around effects, 33 and 34 around the
    // media attributes.
    for (int apiLevel : {25, 26, 33, 34}) {
        SCOPED_TRACE(apiLevel);
        Restart();
        FakeVibratorService& fake = Device(apiLevel);
        std::vector<Call> expected;
        for (const Case& c : types) {
            EXPECT_TRUE(VibrationManager::Instance().Vibrate(c.type));
            // Levels 26 and 33 expect the same effects as 34 but with no attributes at all, not
            // with empty ones.
            if (apiLevel == 25)
                expected.push_back(c.plain);
            else
                expected.push_back(Call::Effect(c.effect, apiLevel >= 34 ? std::optional(media) : std::nullopt));
        }
        VibrationManager::Instance().Cancel();
        expected.push_back(Call::Cancelled());
        // Order and number count too: eight vibrations followed by one cancel at each level.
        EXPECT_EQ(fake.calls(), expected);
    }
}

// The generic vibrator plays the platform's default vibration for every type.
TEST_F(VibrationFixture, WithoutAVibratorEveryTypeIsTheDefaultVibration) {
    FakeVibratorService& fake = Device(34, false);
    EXPECT_TRUE(VibrationManager::Instance().Vibrate(Type::NotificationFailure));
    EXPECT_TRUE(VibrationManager::Instance().Vibrate(Type::SelectionChange));
    VibrationManager::Instance().Cancel();
    // Two entries for three requests: each Vibrate() gives the same default call whatever its
    // type, and Cancel() sends nothing to the device on this vibrator.
    EXPECT_EQ(fake.calls(), std::vector<Call>(2, Call::DefaultVibration()));
}

// Takes the switch through four starts on one data folder: stored as off, still off after a
// restart, on in memory only and so off again at the third start, then stored as on and found on
// at the fourth.
TEST_F(VibrationFixture, TheSwitchIsRememberedAcrossARestartOnlyWhenSet) {
    // A pointer, because each restart below installs another fake and a reference could not be
    // moved on to it.
    FakeVibratorService* fake = &Device(34);
    EXPECT_TRUE(VibrationManager::Instance().Enable()) << "a first run follows enableDefault";

    VibrationManager::Instance().SetEnable(false);
    EXPECT_FALSE(VibrationManager::Instance().Vibrate(Type::ImpactHeavy));
    VibrationManager::Instance().Cancel();
    EXPECT_TRUE(fake->calls().empty()) << "switched off, nothing reaches the device";
    // Stored encrypted: no plain entry by the key's name.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Vibration"));
    // The fallback passed is true, so false can only come from the stored value.
    EXPECT_FALSE(Vellum::IOUtility::LocalPrefs::LoadEncryptedBool("Vibration", true));

    Restart();
    // The new fake starts with no calls, so the empty list checked below speaks for this start
    // alone.
    fake = &Device(34);
    EXPECT_FALSE(VibrationManager::Instance().Enable());
    EXPECT_FALSE(VibrationManager::Instance().Vibrate(Type::ImpactHeavy));
    EXPECT_TRUE(fake->calls().empty());

    // The in-memory switch lasts for the run only.
    VibrationManager::Instance().Enable(true);
    EXPECT_TRUE(VibrationManager::Instance().Vibrate(Type::ImpactHeavy));
    Restart();
    fake = &Device(34);
    // Off again: Enable(true) changed the running manager and left the stored false untouched.
    EXPECT_FALSE(VibrationManager::Instance().Enable());

    VibrationManager::Instance().SetEnable(true);
    Restart();
    fake = &Device(34);
    EXPECT_TRUE(VibrationManager::Instance().Enable());
}

// The folder is fresh and holds no stored switch, so the configured default decides. The device
// does have a vibrator, which leaves the switch as the only reason for the refusal.
TEST_F(VibrationFixture, AFirstRunFollowsTheConfiguredDefault) {
    assets.WriteSettings("VibrationManager", R"({"enableDefault": false})");
    FakeVibratorService& fake = Device(34);
    EXPECT_FALSE(VibrationManager::Instance().Enable());
    EXPECT_FALSE(VibrationManager::Instance().Vibrate(Type::ImpactHeavy));
    EXPECT_TRUE(fake.calls().empty());
}

// Setting 2 leaves the manager without a vibrator, so the ones handed in below are the first it
// gets.
TEST_F(VibrationFixture, SetVibratorWarnsAboutAnUnsupportedOne) {
    assets.WriteSettings("VibrationManager", R"({"androidVibrator": 2})");
    FakeVibratorService& fake = Device(34);
    VibrationManager& manager = VibrationManager::Instance();
    EXPECT_FALSE(manager.Vibrate(Type::ImpactLight)) << "nothing installed yet";

    engine::LogCapture log(engine::LogLevel::Debug);
    // A false result does not mean the vibrator was turned away: it is warned about but still
    // takes its place, as the name below shows, and then refuses to vibrate.
    EXPECT_FALSE(manager.SetVibrator(std::make_unique<Vellum::Vibration::IosVibrator>()));
    EXPECT_TRUE(log.Contains("The vibrator is not supported: IosVibrator"));
    EXPECT_EQ(manager.GetVibratorName(), "IosVibrator");
    EXPECT_FALSE(manager.IsSupported());
    EXPECT_FALSE(manager.Vibrate(Type::ImpactLight));

    EXPECT_TRUE(manager.SetVibrator(std::make_unique<Vellum::Vibration::Vibrator>()));
    EXPECT_TRUE(manager.Vibrate(Type::ImpactLight));
    // A single call, from the generic vibrator; the two refused attempts before it left no trace
    // on the device.
    EXPECT_EQ(fake.calls(), std::vector<Call>{Call::DefaultVibration()});
}

// The manager outlives the app's services: once the service has gone, vibrating is a quiet no.
TEST_F(VibrationFixture, AVibratorWhoseServiceHasGoneVibratesNothing) {
    Device(34);
    // Makes the manager pick its vibrator while the service still exists. An ASSERT, since with
    // any other vibrator the steps below would not test the loss of a service already in use.
    ASSERT_EQ(VibrationManager::Instance().GetVibratorName(), "AndroidVibratorAdvanced");
    VibratorService::Install(nullptr);
    // The fixture's own share has to go as well, or the service object would stay alive after
    // being uninstalled.
    device.reset();
    EXPECT_FALSE(VibrationManager::Instance().Vibrate(Type::ImpactLight));
    // There is no fake left to ask, so the check is only that the call returns normally.
    VibrationManager::Instance().Cancel();
}

// The rejected values lie just above the range (3), just below it (-1) and outside the number type
// altogether (a string).
TEST(VibrationManagerSettings, AVibratorTypeOutsideTheEnumDoesNotRead) {
    struct Case {
        const char* json;
        bool reads;
    };
    const std::vector<Case> cases = {
        {R"({"androidVibrator": 0, "iosVibrator": 2})", true},
        {R"({"androidVibrator": 3})", false},
        {R"({"iosVibrator": -1})", false},
        {R"({"androidVibrator": "Advanced"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        VibrationManager manager;
        const auto json = nlohmann::ordered_json::parse(c.json);
        // Called directly so that the exception type is visible: even the string must surface as
        // the storage layer's DamagedRecordError, not as the JSON library's own type error.
        if (c.reads)
            EXPECT_NO_THROW(from_json(json, manager));
        else
            EXPECT_THROW(from_json(json, manager), Vellum::Storages::DamagedRecordError);
    }
}

}  // namespace
