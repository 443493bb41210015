#pragma once
#include <string>

#include "vellum/common/PlatformService.h"

namespace Vellum {

/// The user's locale as the platform reports it.
class ILocaleInfo {
public:
    virtual ~ILocaleInfo() = default;
    /// The locale's name without character set or variant ("ja_JP", "pt_BR", "en"); "" when unknown.
    virtual std::string LocaleId() = 0;
    /// The lower-case language code ("ja", "pt"); "" when unknown.
    virtual std::string Language() = 0;
    /// The upper-case region code ("JP", "BR", "419"); "" when unknown.
    virtual std::string Region() = 0;
    /// The device's time-zone id ("America/Los_Angeles"); "" when unknown or not reported.
    virtual std::string TimeZoneId() { return ""; }
};

/// The locale while no platform service is installed: nothing known.
class UnknownLocale : public ILocaleInfo {
public:
    std::string LocaleId() override;
    std::string Language() override;
    std::string Region() override;
};

/// Where the framework reads the user's locale.
using LocaleInfo = PlatformService<ILocaleInfo, UnknownLocale>;

}  // namespace Vellum
