#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../common/TempAssets.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/testing/World.h"
#include "platform/FakeServices.h"
#include "platform/notifications/FakeLocalNotifications.h"
#include "vellum/common/ApplicationStatusDetector.h"
#include "vellum/common/DateTime.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/common/WallClock.h"
#include "vellum/notification/LocalNotificationService.h"
#include "vellum/notification/ReengagementNotificationManager.h"

/// A headless debug world with the scripted services, a recording notification service and a
/// wall clock standing at a chosen local time (nine hours ahead of UTC, so local and UTC mix-ups
/// show). The manager is made from a settings asset the test writes.
class NotificationFixture : public ::testing::Test {
protected:
    using Manager = Vellum::Notification::ReengagementNotificationManager;
    using DateTime = Vellum::DateTime;
    using TimeSpan = Vellum::TimeSpan;

    static constexpr std::int64_t Offset = 9 * TimeSpan::TicksPerHour;

    void SetUp() override {
        engine::Application::SetDebugBuild(true);
        Vellum::DateTime::SetClock(&clock);
        Vellum::Notification::LocalNotificationService::Install(notifier);
        Vellum::MainThreadActionContainer::Instance();
        detector = Vellum::ApplicationStatusDetector::Instance();
    }
    void TearDown() override {
        Manager::ResetForTesting();
        Vellum::Notification::LocalNotificationService::Install(nullptr);
        Vellum::DateTime::SetClock(nullptr);
        engine::Application::SetDebugBuild(false);
    }

    /// The clock at this local time.
    void SetLocalNow(const DateTime& local) { clock.SetUtcTicks(local.Ticks() - Offset); }

    /// The settings asset: the packaged default is `document`, taken directly (debug build,
    /// DefaultJson) unless fromRemote.
    void WriteSettings(const nlohmann::ordered_json& document, bool fromRemote = false, bool useNotifications = true) {
        nlohmann::ordered_json settings = {{"useNotifications", useNotifications},
                                           {"defaultReengagementRemoteConfigJson", document.dump()},
                                           {"showsDebugLog", true},
                                           {"modeInDevelopmentBuild", fromRemote ? 1 : 0}};
        assets.WriteSettings("ReengagementNotificationManager", settings.dump());
    }
    /// A fresh manager from the asset written last (Init runs).
    Manager& StartManager() {
        Manager::ResetForTesting();
        return Manager::Instance();
    }

    void Suspend() { detector->OnApplicationPause(true); }
    void Resume() { detector->OnApplicationPause(false); }

    Vellum::ManualWallClock clock{DateTime(2024, 3, 1, 11, 0, 0).Ticks(), Offset};
    std::shared_ptr<platform::notifications::FakeLocalNotifications> notifier =
        std::make_shared<platform::notifications::FakeLocalNotifications>();
    vellum_test::TempAssets assets;
    platform::FakeServices services;
    engine::LogCapture log{engine::LogLevel::Debug};
    engine::testing::World world;
    Vellum::ApplicationStatusDetector* detector = nullptr;
};
