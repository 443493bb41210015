/*
 * Checks camera zoom and world-size calculations, and the recognition of screen shapes and device
 * models, against screens of chosen pixel sizes. A test world built with a width and height
 * supplies the screen that the helpers read, so it has to exist before the camera is created or a
 * helper is called. Table tests build a new world for each case, while some camera helpers take
 * the screen size as arguments and do not depend on the world's size.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/testing/World.h"
#include "vellum/common/CameraExtensions.h"
#include "vellum/common/ScreenUtility.h"

namespace {

using Vellum::CameraExtensions;
using Vellum::ScreenUtility;

constexpr float Pi = 3.14159265f;

// The scale is the screen's aspect divided by the ideal one. For 1080x2400 that is 0.45 / 0.5625 =
// 0.8, below 1, so the camera zooms out. For 1440x1920 it is 0.75 / 0.5625 = 1.33, so nothing
// changes and the call returns false.
TEST(CameraExtensionsTest, ZoomOutToAdjustWidthOnlyWidensForNarrowerScreens) {
    struct Case {
        int width, height;
        bool orthographic;
        bool zoomed;
        float expected;  // orthographic size or field of view afterwards
    };
    // What scales with the visible size is the tangent of half the angle, not the angle. From 60
    // degrees, tan 30 / 0.8 is about 0.72, which gives about 71.6 degrees; dividing the angle
    // itself would give 75.
    const float narrowedFov = 2.0f * std::atan(std::tan(30.0f * Pi / 180.0f) / 0.8f) * 180.0f / Pi;
    const std::vector<Case> cases = {
        {1080, 1920, true, false, 5.0f},   {1080, 2400, true, true, 6.25f},  // scale 0.8: the size grows by 1.25
        {1080, 1920, false, false, 60.0f}, {1080, 2400, false, true, narrowedFov},
        {1440, 1920, true, false, 5.0f},  // wider than ideal: never zoomed in
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::testing::World world({c.width, c.height});
        auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
        camera->orthographic = c.orthographic;
        EXPECT_EQ(CameraExtensions::ZoomOutToAdjustWidth(*camera, 9, 16), c.zoomed);
        // Cases without a zoom expect the camera's starting values, a size of 5 or a field of view
        // of 60.
        EXPECT_NEAR(c.orthographic ? camera->orthographicSize : camera->fieldOfView, c.expected, 1e-4f);
    }
}

// The width and height scales for the same screen are reciprocals, 0.8 and 1.25.
TEST(CameraExtensionsTest, ScalesAndZoomRefusals) {
    EXPECT_FLOAT_EQ(CameraExtensions::GetScaleToAdjustWidth(9, 16, 1080, 2400), 0.8f);
    EXPECT_FLOAT_EQ(CameraExtensions::GetScaleToAdjustHeight(9, 16, 1080, 2400), 1.25f);
    engine::testing::World world;
    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // Zooming divides by the scale, so zero, negative and NaN scales must leave the size alone.
    // NaN needs its own case because every ordered comparison with it is false.
    for (float scale : {-1.0f, 0.0f, NAN}) {
        CameraExtensions::Zoom(*camera, scale);
        EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
    }
    // Fitting the height zooms out on screens that are too wide. The scale is 0.5625 / 0.75 =
    // 0.75, so the size grows from 5 to about 6.67.
    EXPECT_TRUE(CameraExtensions::ZoomOutToAdjustHeight(*camera, 9, 16, 1440, 1920));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f * (1440.0f / 1920.0f) / (9.0f / 16.0f));
}

// An orthographic size is half the visible height, so 5 gives a height of 10 and, at an aspect of
// 1:2, a width of 5. In perspective the height at distance 10 is 2 * 10 * tan 45 = 20, with a
// width of 10.
TEST(CameraExtensionsTest, ScreenWorldSize) {
    engine::testing::World world({1000, 2000});
    auto* camera = engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->orthographic = true;
    auto ortho = CameraExtensions::GetScreenWorldSize(*camera, 10);
    EXPECT_FLOAT_EQ(ortho.x, 5.0f);
    EXPECT_FLOAT_EQ(ortho.y, 10.0f);
    camera->orthographic = false;
    camera->fieldOfView = 90.0f;
    auto perspective = CameraExtensions::GetScreenWorldSize(*camera, 10);
    EXPECT_NEAR(perspective.y, 20.0f, 1e-4f);
    EXPECT_NEAR(perspective.x, 10.0f, 1e-4f);
}

// The 1125x2436 screen appears both ways round: the format changes with the rotation, the model
// does not. A size that fits no model gives Undefined.
TEST(ScreenUtilityTest, FormatAndModelFollowTheScreen) {
    struct Case {
        int width, height;
        ScreenUtility::ScreenFormat format;
        ScreenUtility::Size model;
    };
    const std::vector<Case> cases = {
        {1080, 1920, ScreenUtility::ScreenFormat::Portrait, ScreenUtility::Size::Undefined},
        {1125, 2436, ScreenUtility::ScreenFormat::Portrait, ScreenUtility::Size::iPhone_X_XS_11Pro_12mini_13mini},
        {2436, 1125, ScreenUtility::ScreenFormat::Landscape, ScreenUtility::Size::iPhone_X_XS_11Pro_12mini_13mini},
        {2048, 2732, ScreenUtility::ScreenFormat::Portrait, ScreenUtility::Size::iPad_Pro129},
        {800, 800, ScreenUtility::ScreenFormat::Square, ScreenUtility::Size::Undefined},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::testing::World world({c.width, c.height});
        EXPECT_EQ(ScreenUtility::GetScreenFormat(), c.format);
        EXPECT_EQ(ScreenUtility::GetModels().Size, c.model);
        // Takes the notch from the enumerator's number: values from 1000 to 1999 are notched
        // iPhones. A new model has to be numbered accordingly or this check fails.
        const bool notched = static_cast<int>(c.model) >= 1000 && static_cast<int>(c.model) < 2000;
        EXPECT_EQ(ScreenUtility::IsNotchedIphoneModel(), notched);
    }
}

// The count of six has to change with the table. An entry that covers several models is
// represented by one name, so iPhone_XR_11 gives "iPhone XR". A number that is no known size gives
// an undefined model, not an error.
TEST(ScreenUtilityTest, ModelTableQueries) {
    EXPECT_EQ(ScreenUtility::GetNotchedIosModels().size(), 6u);
    EXPECT_EQ(ScreenUtility::GetModel(ScreenUtility::Size::iPhone_XR_11).GetRepresentativeName(), "iPhone XR");
    EXPECT_EQ(ScreenUtility::GetModel(ScreenUtility::Size::iPad_Pro110).GetRepresentativeName(), "iPad Pro 11.0\"");
    EXPECT_TRUE(ScreenUtility::GetModel(static_cast<ScreenUtility::Size>(7)).IsUndefined());
}

// On this plain portrait screen the safest area spans the full width and height. The size in
// inches is only required to be positive.
TEST(ScreenUtilityTest, SafestAreaIsCentredInsideTheSafeArea) {
    engine::testing::World world({1080, 1920});
    const auto safest = ScreenUtility::GetSafestArea();
    EXPECT_FLOAT_EQ(safest.x, 0);
    EXPECT_FLOAT_EQ(safest.width, 1080);
    EXPECT_FLOAT_EQ(safest.height, 1920);
    EXPECT_GT(ScreenUtility::GetDisplayInchSize(), 0.0f);
}

}  // namespace
