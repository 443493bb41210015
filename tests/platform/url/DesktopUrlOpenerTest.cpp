// Which links the desktop opener hands to the desktop, and how a link it cannot open is reported.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/url/DesktopUrlOpener.h"

namespace {

using platform::url::DesktopUrlOpener;

// Checks both the result and the hand-over: an accepted link reaches the callback exactly once, a
// refused one not at all. The upper-case link shows that the scheme is compared without regard to
// case.
TEST(DesktopUrlOpener, HandsOnlyWebMailAndStoreLinksToTheDesktop) {
    struct Case {
        const char* link;
        bool handed;
    };
    const std::vector<Case> cases = {
        {"https://pigmentus.example.com/terms", true},
        {"http://pigmentus.example.com", true},
        {"mailto:feedback@pigmentus.example.com?subject=Hi", true},
        {"market://details?id=com.pigmentus.game", true},
        {"HTTPS://PIGMENTUS.EXAMPLE.COM", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"steam://run/1", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"", false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> handed;
        // Always reports success, so a false from Open() can only be the opener's own refusal.
        DesktopUrlOpener opener([&](const std::string& link) {
            handed.push_back(link);
            return true;
        });
        EXPECT_EQ(opener.Open(c.link), c.handed) << c.link;
        EXPECT_EQ(handed.size(), c.handed ? 1u : 0u) << c.link;
    }
}

TEST(DesktopUrlOpener, AStoreLinkWithoutAHandlerIsOnlyNotedOtherFailuresWarn) {
    engine::LogCapture log{engine::LogLevel::Info};
    // Stands for a desktop that cannot open anything. Both links below pass the scheme check, so
    // the failures come from the hand-over, and only the log level differs between them.
    DesktopUrlOpener opener([](const std::string&) { return false; });

    EXPECT_FALSE(opener.Open("market://details?id=com.pigmentus.game"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);

    // Emptied so that the next count of one covers the web link alone.
    log.Clear();
    EXPECT_FALSE(opener.Open("https://pigmentus.example.com/privacy"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
}

}  // namespace
