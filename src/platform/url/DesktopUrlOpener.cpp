/*
 * Takes a link, cuts off its scheme and hands the whole link to a replaceable handler only when
 * the scheme is on a short list. Open returns true only when the handler took the link; a refusal
 * or a failure is logged and returns false. No state changes between calls.
 */
#include "platform/url/DesktopUrlOpener.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/sdl/MessageBox.h"

namespace platform::url {

namespace {
bool IsAllowedScheme(const std::string& scheme) {
    return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "market";
}
}  // namespace

DesktopUrlOpener::DesktopUrlOpener() : handler_([](const std::string& link) { return engine::OpenUrl(link); }) {}

std::string DesktopUrlOpener::SchemeOf(std::string_view url) {
    const std::size_t colon = url.find(':');
    // No scheme comes back empty, which IsAllowedScheme turns down, so "page.html" and ":80" are
    // refused.
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (const char ch : url.substr(0, colon)) {
        // The character tests are undefined for a negative char, which bytes above 127 can be.
        const auto c = static_cast<unsigned char>(ch);
        // RFC 3986: a letter, then letters, digits, "+", "-" or ".".
        if (!std::isalpha(c) && (scheme.empty() || (!std::isdigit(c) && c != '+' && c != '-' && c != '.'))) return {};
        scheme.push_back(static_cast<char>(std::tolower(c)));
    }
    return scheme;
}

bool DesktopUrlOpener::Open(const std::string& link) {
    const std::string scheme = SchemeOf(link);
    if (!IsAllowedScheme(scheme)) {
        engine::Log::Warning("DesktopUrlOpener: refused to open a link that is not a web, mail or store link");
        return false;
    }
    if (handler_ && handler_(link)) return true;
    // A desktop seldom knows the phone store's links: that is expected, not a fault.
    if (scheme == "market") {
        engine::Log::Info("DesktopUrlOpener: no handler for store links on this desktop: " + link);
        return false;
    }
    engine::Log::Warning("DesktopUrlOpener: could not open " + link);
    return false;
}

}  // namespace platform::url
