#pragma once
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "game/effects/UIEffects.h"
#include "platform/vibration/FakeVibratorService.h"
#include "vellum/vibration/VibratorService.h"

// Steps of 1/8 s keep elapsed times exact in binary, so sampled fractions are exact.
inline constexpr double kEffectsDt = 0.125;

// A headless world with a 60° main camera and the scene's UIEffects, past its first frame.
class EffectsFixture : public ::testing::Test {
protected:
    EffectsFixture() : world_({.freshDataDirectory = false}) {
        Vellum::Vibration::VibratorService::Install(vibrator_);
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera_ = cameraObject->AddComponent<engine::Camera>();
        camera_->fieldOfView = 60.7f;
        effects_ = UIEffects::Instance();
    }
    ~EffectsFixture() override { Vellum::Vibration::VibratorService::Install(nullptr); }
    // Runs the first frame (Start) once the test has wired the references.
    void Begin() { world_.Step(1, kEffectsDt); }
    void Seconds(double s) { world_.Step(static_cast<int>(s / kEffectsDt + 0.5), kEffectsDt); }

    /// A device with an effect vibrator (API level 34).
    std::shared_ptr<platform::vibration::FakeVibratorService> vibrator_ =
        std::make_shared<platform::vibration::FakeVibratorService>();
    engine::testing::World world_;
    engine::Camera* camera_;
    UIEffects* effects_;
};
