#pragma once
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "game/effects/UIEffects.h"

// Steps of 1/8 s keep elapsed times exact in binary, so sampled fractions are exact.
inline constexpr double kEffectsDt = 0.125;

// A headless world with a 60° main camera and the scene's UIEffects, past its first frame.
class EffectsFixture : public ::testing::Test {
protected:
    EffectsFixture() : world_({.freshDataDirectory = false}) {
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera_ = cameraObject->AddComponent<engine::Camera>();
        camera_->fieldOfView = 60.7f;
        effects_ = UIEffects::Instance();
    }
    // Runs the first frame (Start) once the test has wired the references.
    void Begin() { world_.Step(1, kEffectsDt); }
    void Seconds(double s) { world_.Step(static_cast<int>(s / kEffectsDt + 0.5), kEffectsDt); }

    engine::testing::World world_;
    engine::Camera* camera_;
    UIEffects* effects_;
};
