#pragma once
#include <cstdint>

namespace Vellum {

/// How the device is held, as the sensors report it.
enum class DeviceOrientation : std::int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6
};

/// Where the orientation watch reads the device orientation (the screen, or a script in tests).
class IOrientationSource {
public:
    virtual ~IOrientationSource() = default;
    virtual DeviceOrientation Current() = 0;
};

/// Reads the engine screen's orientation (a desktop window stays portrait).
class ScreenOrientationSource : public IOrientationSource {
public:
    DeviceOrientation Current() override;
};

}  // namespace Vellum
