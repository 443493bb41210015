#include "platform/url/DesktopUrlOpener.h"

#include "engine/core/Log.h"
#include "engine/sdl/MessageBox.h"

namespace platform::url {

bool DesktopUrlOpener::Open(const std::string& link) {
    const bool opened = engine::OpenUrl(link);
    if (!opened) engine::Log::Warning("DesktopUrlOpener: could not open " + link);
    return opened;
}

}  // namespace platform::url
