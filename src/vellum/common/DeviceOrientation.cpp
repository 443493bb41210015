/*
 * Translates the engine screen's orientation into the framework's own enumeration, asking the
 * engine again on each call. FaceUp and FaceDown never come from this source, and an engine value
 * not listed becomes Unknown.
 */
#include "vellum/common/DeviceOrientation.h"

#include "engine/core/Screen.h"

namespace Vellum {

DeviceOrientation ScreenOrientationSource::Current() {
    switch (engine::Screen::orientation()) {
        case engine::ScreenOrientation::Portrait: return DeviceOrientation::Portrait;
        case engine::ScreenOrientation::PortraitUpsideDown: return DeviceOrientation::PortraitUpsideDown;
        case engine::ScreenOrientation::LandscapeLeft: return DeviceOrientation::LandscapeLeft;
        case engine::ScreenOrientation::LandscapeRight: return DeviceOrientation::LandscapeRight;
        default: return DeviceOrientation::Unknown;
    }
}

}  // namespace Vellum
