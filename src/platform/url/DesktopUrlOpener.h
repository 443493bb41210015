#pragma once
#include "vellum/common/UrlOpener.h"

namespace platform::url {

/// Opens links with the desktop's handler (browser, mail program).
class DesktopUrlOpener : public Vellum::IUrlOpener {
public:
    bool Open(const std::string& url) override;
};

}  // namespace platform::url
