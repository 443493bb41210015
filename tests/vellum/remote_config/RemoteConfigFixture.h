#pragma once
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/testing/World.h"
#include "platform/FakeServices.h"
#include "vellum/common/MainThreadActionContainer.h"
#include "vellum/remote_config/RemoteConfigManager.h"

/// A headless world with the scripted services installed and the main-thread queue running, so
/// the manager's service answers come back as they do in the game.
class RemoteConfigFixture : public ::testing::Test {
protected:
    using Manager = Vellum::RemoteConfig::RemoteConfigManager;
    using Error = Manager::Error;
    using TaskStatus = Vellum::RemoteConfig::TaskStatus;

    void SetUp() override { Vellum::MainThreadActionContainer::Instance(); }

    Manager& manager() { return Manager::Instance(); }
    platform::remote_config::FakeRemoteConfig& service() { return services.remoteConfig(); }
    /// The service's answers reach the manager at the next update.
    void Deliver() { world.Step(); }

    // The services go last: the world's resets drop the manager that still refers to them.
    platform::FakeServices services;
    engine::LogCapture log{engine::LogLevel::Debug};
    engine::testing::World world;
};
