#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "vellum/common/UrlOpener.h"

namespace platform::url {

/// Opens links with the desktop's handler (browser, mail program). Only web, mail and store links
/// are handed over: any other scheme (file:, a program's own) is refused and logged, so a link
/// from outside cannot open local files or start other programs.
class DesktopUrlOpener : public Vellum::IUrlOpener {
public:
    /// Hands a link to the desktop; true when it took it.
    using Handler = std::function<bool(const std::string&)>;

    /// The desktop's own handler (the engine's SDL link opening).
    DesktopUrlOpener();
    /// Another handler (tests).
    explicit DesktopUrlOpener(Handler handler) : handler_(std::move(handler)) {}

    bool Open(const std::string& url) override;

    /// The scheme before the first ":", lower-cased; empty when the text has none.
    static std::string SchemeOf(std::string_view url);

private:
    Handler handler_;
};

}  // namespace platform::url
