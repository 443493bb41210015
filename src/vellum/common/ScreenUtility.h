#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace Vellum {

/// Screen shape, size and safe-area queries, and the table of notched and tablet devices.
class ScreenUtility {
public:
    enum class ScreenFormat : std::int32_t {
        Portrait = 0,
        Square = 1,
        Landscape = 2
    };
    enum class Size : std::int32_t {
        Undefined = -1,
        iPhone_X_XS_11Pro_12mini_13mini = 1000,
        iPhone_XR_11 = 1001,
        iPhone_XSMax_11ProMax = 1002,
        iPhone_12_12Pro_13_13Pro_14 = 1003,
        iPhone_12ProMax_13ProMax_14Plus = 1004,
        iPhone_14ProMax = 1005,
        iPad_Pro110 = 2000,
        iPad_Pro129 = 2001,
    };
    static constexpr int NotchedIphone = 1000;
    static constexpr int Ipad = 2000;
    static constexpr float TabletInchSize = 7.4f;

    /// Integer width x height, portrait.
    struct Resolution {
        int width = 0;
        int height = 0;
    };

    /// One device of the table: its family, diagonal, resolution and safe areas in its pixels.
    struct Model {
        ScreenUtility::Size Size = ScreenUtility::Size::Undefined;
        float Inch = 0.0f;
        std::string Name;
        ScreenUtility::Resolution Resolution;
        engine::Rect PortraitSafeAreaResolution;
        engine::Rect LandscapeSafeAreaResolution;

        bool IsNotchedIphone() const;
        bool IsUndefined() const { return Size == ScreenUtility::Size::Undefined; }
        /// The name before the first " / ".
        std::string GetRepresentativeName() const;
    };

    /// The device table; the Undefined model's safe areas are the screen at first use.
    static const std::vector<Model>& Models();

    static ScreenFormat GetScreenFormat();
    static bool IsPortrait() { return GetScreenFormat() == ScreenFormat::Portrait; }
    static bool IsLandscape() { return GetScreenFormat() == ScreenFormat::Landscape; }
    static bool IsSquare() { return GetScreenFormat() == ScreenFormat::Square; }
    /// (0, 0, screen width, screen height), pixels.
    static engine::Rect GetScreenArea();
    /// The screen diagonal in inches (a reported dpi of 0 or less counts as 1).
    static float GetDisplayInchSize();
    /// The longer side is at least 800 pixels, the platform is a phone OS and the diagonal is at
    /// least `threshold` inches.
    static bool IsTablet(float threshold = TabletInchSize);
    /// The table model whose resolution matches the screen in either orientation, else Undefined.
    static const Model& GetModels();
    static const Model& GetModel(Size size);
    static std::vector<Model> GetNotchedIosModels();
    static bool IsNotchedIphoneModel() { return GetModels().IsNotchedIphone(); }
    static bool IsHigherIPhoneXResolution() { return GetModels().IsNotchedIphone(); }
    /// The platform's safe area. (Simulating a notched model applies only inside an editing tool,
    /// which this engine has not, so `simulates` changes nothing here.)
    static engine::Rect GetSafeArea(bool simulates = false);
    /// The largest rectangle centred on the screen that stays inside the safe area.
    static engine::Rect GetSafestArea(bool simulates = false);
};

}  // namespace Vellum
