#pragma once
#include <string>

#include "vellum/common/PlatformService.h"

namespace Vellum {

/// The platform's opener of outside pages (store, web and mail links).
class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    /// Asks the platform to open the link; false when it could not.
    virtual bool Open(const std::string& url) = 0;
};

/// No opener: the link is only logged.
class LoggingUrlOpener : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
};

/// Where the framework opens outside pages.
using UrlOpener = PlatformService<IUrlOpener, LoggingUrlOpener>;

}  // namespace Vellum
