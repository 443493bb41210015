/*
 * Brings up whole sets of platform services and looks at them through the static accessors that
 * the framework uses. A DesktopServices object installs its services when it is built and removes
 * them when it goes, so the tests hold it in a block or lambda and check again after its end. This
 * state is shared by the whole process, so one set has to be gone before the next is checked.
 * Analytics services may start late, so the tests wait for them with a deadline; the fakes wait
 * until the test opens their gates.
 */
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include "engine/core/Log.h"
#include "engine/io/TempFolder.h"
#include "platform/DesktopServices.h"
#include "platform/FakeServices.h"
#include "platform/ads/StandInMediationSdk.h"
#include "platform/analytics/DesktopAnalytics.h"
#include "platform/net/DesktopNetworkReachability.h"
#include "platform/net/DesktopWebText.h"
#include "platform/vibration/DesktopVibratorService.h"
#include "vellum/ads/sdk/AdSdks.h"
#include "vellum/analytics/sdk/AnalyticsSdks.h"
#include "vellum/common/DeviceInfo.h"
#include "vellum/common/LocaleInfo.h"
#include "vellum/common/NetworkReachability.h"
#include "vellum/common/WebTextService.h"
#include "vellum/vibration/VibratorService.h"

namespace {

// What the app holds for its run: every service the desktop has, and the stand-ins once it goes.
TEST(DesktopServices, InstallEveryDesktopServiceForTheirLifetime) {
    // Services left over from an earlier test would make the later checks meaningless, so the test
    // stops here if it finds one.
    ASSERT_FALSE(Vellum::WebTextService::IsInstalled());
    {
        platform::DesktopServices services;
        // The type is checked and not just the pointer, because Current can answer with nothing
        // installed, as DeviceInfo does at the end of this test.
        EXPECT_NE(dynamic_cast<platform::net::DesktopWebText*>(Vellum::WebTextService::Current().get()), nullptr);
        EXPECT_NE(
            dynamic_cast<platform::net::DesktopNetworkReachability*>(Vellum::NetworkReachability::Current().get()),
            nullptr);
        utsname kernel{};
        ASSERT_EQ(uname(&kernel), 0);
        // rfind with position 0 can match only at the start, so this asks whether the text begins
        // with the kernel's name.
        EXPECT_EQ(Vellum::DeviceInfo::Current()->OperatingSystem().rfind(kernel.sysname, 0), 0u);
        EXPECT_TRUE(Vellum::LocaleInfo::IsInstalled());
        EXPECT_NE(dynamic_cast<platform::vibration::DesktopVibratorService*>(
                      Vellum::Vibration::VibratorService::Current().get()),
                  nullptr);
        // A release run's ads come from the stand-in network.
        EXPECT_NE(dynamic_cast<platform::ads::StandInMediationSdk*>(Vellum::Ads::Sdk::MediationSdk::Current().get()),
                  nullptr);
        EXPECT_TRUE(Vellum::Ads::Sdk::HeaderBiddingSdk::IsInstalled());
        EXPECT_TRUE(Vellum::Ads::Sdk::AppOpenSdk::IsInstalled());
    }
    // The first set must have taken its ads away, or the development check below could find them
    // still installed.
    EXPECT_FALSE(Vellum::Ads::Sdk::MediationSdk::IsInstalled());
    {
        platform::DesktopServices::Def def;
        def.developmentBuild = true;
        platform::DesktopServices development(def);
        EXPECT_FALSE(Vellum::Ads::Sdk::MediationSdk::IsInstalled()) << "development runs show the dummy ads";
    }
    EXPECT_FALSE(Vellum::WebTextService::IsInstalled());
    EXPECT_FALSE(Vellum::Vibration::VibratorService::IsInstalled());
    EXPECT_FALSE(Vellum::NetworkReachability::IsInstalled());
    EXPECT_FALSE(Vellum::DeviceInfo::IsInstalled());
    EXPECT_FALSE(Vellum::LocaleInfo::IsInstalled());
    // With no service installed, Current still gives an object to call, and its answer is empty.
    EXPECT_EQ(Vellum::DeviceInfo::Current()->OperatingSystem(), "");
}

// A file that cannot be opened gives an empty list, so the caller's check on the number of lines
// fails cleanly.
std::vector<std::string> LinesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// With the data folder the app passes, the analytics services record under it, and what was
// recorded is on disk once the services go; the app's region and installer reach the framework.
TEST(DesktopServices, WithADataFolderTheAnalyticsServicesRecordThere) {
    namespace sdk = Vellum::Analytics::Sdk;
    engine::testhelp::TempFolder folder;
    // Starts before the services, so that it also catches what they log while being built.
    engine::LogCapture log(engine::LogLevel::Debug);
    {
        platform::DesktopServices::Def def;
        def.dataFolder = folder.path().string();
        def.region = "JP";
        def.installer = "store.example";
        // An address that is neither http nor https is reported in the log and nothing is
        // uploaded, but events are still recorded locally.
        def.collectorUrl = "ftp://not.a.collector/";
        platform::DesktopServices services(def);
        EXPECT_NE(dynamic_cast<platform::analytics::DesktopAnalytics*>(sdk::AnalyticsSdk::Current().get()), nullptr);
        EXPECT_EQ(Vellum::LocaleInfo::Current()->Region(), "JP");
        EXPECT_EQ(Vellum::DeviceInfo::Current()->InstallerPackageName(), "store.example");
        EXPECT_TRUE(log.Contains("no http or https address"));
        // The steady clock is not moved by changes to the system time. The loop looks every 2 ms
        // and gives up after ten seconds, so a service that never starts cannot hang the test
        // here.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!sdk::MediationEventSdk::Current()->IsInitialized() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        sdk::MediationEventSdk::Current()->TrackEvent("level_start", {{"value", "1"}});
    }
    EXPECT_FALSE(sdk::AnalyticsSdk::IsInstalled());
    const std::vector<std::string> lines = LinesOf(folder.File("analytics/mediation.jsonl"));
    // The tracked event is the second line; the test expects one line before it without looking at
    // its content.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find(R"("kind":"event","name":"level_start")"), std::string::npos) << lines[1];
    EXPECT_FALSE(std::filesystem::exists(folder.File("analytics/outbox.jsonl"))) << "no upload without an address";

    // Installed by no store, the device says "undefined": the framework's first-run check then
    // sends no register_installer with an empty name.
    platform::DesktopServices plain(platform::DesktopServices::Def{});
    // The default Def has no installer, and this is the value that stands for it.
    EXPECT_EQ(Vellum::DeviceInfo::Current()->InstallerPackageName(), "undefined");
}

// A device keeps its attribution id from launch to launch; an unreadable one is replaced.
TEST(DesktopServices, TheAttributionIdStaysTheSameAcrossLaunches) {
    namespace sdk = Vellum::Analytics::Sdk;
    engine::testhelp::TempFolder folder;
    engine::LogCapture log(engine::LogLevel::Debug);
    // One call is one launch: the services are built on the same folder and gone again on return,
    // so only what lies on disk can carry the id over to the next call.
    auto launch = [&] {
        platform::DesktopServices::Def def;
        def.dataFolder = folder.path().string();
        platform::DesktopServices services(def);
        sdk::AttributionConfig config;
        config.appToken = "abcdef123456";
        sdk::AttributionSdk::Current()->Initialize(config);
        // The id comes through a callback, perhaps on another thread, so a promise hands it to the
        // waiting test.
        std::promise<std::string> id;
        auto answer = id.get_future();
        sdk::AttributionSdk::Current()->GetAttributionIdAsync([&](std::string value) { id.set_value(value); });
        EXPECT_EQ(answer.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        return answer.get();
    };
    const std::string first = launch();
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(launch(), first);
    // Replaces the whole content of the stored file; the stream closes at the end of the
    // statement, so the next launch reads the new text.
    std::ofstream(folder.File("analytics/attribution-id")) << "not an id";
    const std::string replaced = launch();
    // A new id is expected, not the first one brought back, and it has the usual 32 characters.
    EXPECT_NE(replaced, first);
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_TRUE(log.Contains("attribution id is unreadable"));
}

// The fakes' analytics services come up only when the test opens their gates.
TEST(FakeServices, AnalyticsServicesStartWhenTheTestSays) {
    namespace sdk = Vellum::Analytics::Sdk;
    platform::FakeServices fakes;
    // Atomic, because the callback may run on another thread while the test reads the flag.
    std::atomic<bool> initialised{false};
    sdk::SocialSdk::Current()->InitializeAsync([&] { initialised = true; });
    // That something does not happen can only be seen by waiting: a service that ignored its gate
    // gets 20 ms to show itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(initialised);
    fakes.analytics().OpenAllStarts();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!sdk::SocialSdk::Current()->IsInitialized() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    sdk::SocialSdk::Current()->ActivateApp();
    // The whole list is compared, so the activation must be recorded once and nothing else may
    // stand beside it.
    EXPECT_EQ(fakes.analytics().Records().Summary("social"), std::vector<std::string>{"activation activate_app"});
}

}  // namespace
