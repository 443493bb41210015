// Three hundred levels of a release autoplay against the harsh stand-in ad network (half the loads
// unfilled, one show in ten failing, callbacks on random threads in random orders): the run ends
// well with every level cleared, the network answered every request exactly once, the stored ad
// totals are the revenue events the analytics files hold, the log holds no warning or error it
// should not, and memory stays flat.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "engine/io/TempFolder.h"

namespace {

using namespace std::chrono_literals;

constexpr int kLevels = 300;

struct Totals {
    int impressions = 0;
    double revenue = 0;
};

// The "ad_revenue_paid" events of the analytics service's file, per ad type.
std::map<std::string, Totals> RevenueEvents(const std::filesystem::path& file) {
    std::map<std::string, Totals> totals;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_discarded() || event.value("name", "") != "ad_revenue_paid") continue;
        Totals& t = totals[event["params"]["ad_type"]["value"].get<std::string>()];
        ++t.impressions;
        t.revenue += event["params"]["value"]["value"].get<double>();
    }
    return totals;
}

// The warning and error lines a sound release run writes, each at most `times` times. The harsh
// network's no-fills, load errors and display failures are no such line: the framework writes them
// only as diagnostic lines of a development build, so a release log that shows one shows a fault.
struct ExpectedLine {
    const char* text;
    int times;
};
constexpr ExpectedLine kExpectedLines[] = {
    // The desktop has no rumble device: the vibration manager says so once, when it starts.
    {"[warning] The vibrator is not supported: AndroidVibrator", 1},
};

// The warning and error lines of the log that kExpectedLines does not allow, with a count of the
// allowed ones that came more often than they may.
std::vector<std::string> UnexpectedLogLines(const std::vector<std::string>& log) {
    std::map<std::string, int> seen;
    std::vector<std::string> unexpected;
    for (const std::string& line : log) {
        if (!line.starts_with("[warning] ") && !line.starts_with("[error] ")) continue;
        const auto* allowed = std::find_if(std::begin(kExpectedLines), std::end(kExpectedLines),
                                           [&](const ExpectedLine& e) { return line == e.text; });
        if (allowed == std::end(kExpectedLines) || ++seen[line] > allowed->times) unexpected.push_back(line);
    }
    return unexpected;
}

TEST(HarshAdNetworkSoak, ThreeHundredLevelsClearAnswerEveryRequestOnceBookEveryImpressionAndLogNoFault) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "three hundred levels under a sanitizer take too long; TSan runs thirty by hand";
#endif
    engine::testhelp::TempFolder data;
    apptest::GameProcess game(
        {"--autoplay", std::to_string(kLevels), "--data-dir", data.path().string(), "--ad-network", "harsh"});
    ASSERT_EQ(game.Wait(3500s), 0) << game.Stderr();

    std::vector<double> resident;  // MB after each level
    std::smatch m;
    std::string summary, adData, ledger;
    const std::regex level(R"(^level .* resident ([0-9.]+) MB$)");
    for (const std::string& line : apptest::Lines(game.Stdout())) {
        if (std::regex_search(line, m, level)) resident.push_back(std::stod(m[1]));
        if (line.starts_with("summary: ")) summary = line;
        if (line.starts_with("ad data: ")) adData = line.substr(9);
        if (line.starts_with("ad network: ")) ledger = line;
    }

    ASSERT_EQ(resident.size(), static_cast<std::size_t>(kLevels));
    // The run's figures go in the test's output, where a slow or growing run is seen before it fails.
    std::cout << summary << '\n' << ledger << '\n' << "resident MB at level";
    for (const int at : {20, 100, 200, kLevels}) std::cout << ' ' << at << ": " << resident[at - 1];
    std::cout << std::endl;
    const std::string all = std::to_string(kLevels);
    EXPECT_NE(summary.find(all + " of " + all + " levels, " + all + " cleared"), std::string::npos) << summary;
    // The ads went on being shown after the failures, not given up after the first ones.
    ASSERT_TRUE(std::regex_search(summary, m, std::regex(R"((\d+) ads seen \((\d+) interstitial)")));
    EXPECT_GE(std::stoi(m[2]), kLevels / 5) << summary;

    // Every request answered exactly once; only loads still in flight when the run stopped wait.
    ASSERT_TRUE(std::regex_search(ledger, m,
                                  std::regex(R"(requests (\d+), answered once (\d+), answered more than once (\d+), )"
                                             R"(withdrawn (\d+), awaiting (\d+))")))
        << game.Stdout();
    EXPECT_GE(std::stoi(m[1]), kLevels * 5 / 2) << ledger;
    EXPECT_EQ(std::stoi(m[3]), 0) << ledger;
    EXPECT_LE(std::stoi(m[5]), 4) << ledger;

    // The stored totals are the sum of what analytics was told, type by type.
    ASSERT_FALSE(adData.empty()) << game.Stdout();
    const auto stored = nlohmann::json::parse(adData);
    const auto events = RevenueEvents(data.path() / "analytics" / "analytics.jsonl");
    const struct {
        const char* type;
        const char* impressions;
        const char* revenue;
    } types[] = {
        {"Banner", "TotalImpressionsOfBanners", "TotalRevenueOfBanners"},
        {"Interstitial", "TotalImpressionsOfInterstitials", "TotalRevenueOfInterstitials"},
        {"Rewarded", "TotalImpressionsOfRewardedVideos", "TotalRevenueOfRewardedVideos"},
        {"AppOpen", "TotalImpressionsOfAppOpenAds", "TotalRevenueOfAppOpenAds"},
    };
    int booked = 0;
    for (const auto& t : types) {
        const Totals got = events.contains(t.type) ? events.at(t.type) : Totals{};
        EXPECT_EQ(stored[t.impressions].get<int>(), got.impressions) << t.type;
        EXPECT_NEAR(stored[t.revenue].get<double>(), got.revenue, 1e-9) << t.type;
        booked += got.impressions;
    }
    for (const auto& [type, totals] : events)
        EXPECT_TRUE(type == "Banner" || type == "Interstitial" || type == "Rewarded" || type == "AppOpen")
            << "revenue of an unknown ad type " << type;
    EXPECT_GT(booked, 0);

    // The log says nothing went wrong; the lines that do are in the message.
    const std::vector<std::string> log = apptest::LogLines(data.path().string());
    EXPECT_FALSE(log.empty()) << "no pigmentus.log in " << data.path();
    std::string unexpected;
    for (const std::string& line : UnexpectedLogLines(log))
        unexpected += "\n  " + line;
    EXPECT_TRUE(unexpected.empty()) << "warnings or errors a sound run does not write:" << unexpected;

    // From level 20 on nothing may pile up: the last 280 levels add at most 6 MB.
    for (std::size_t i = 20; i < resident.size(); ++i)
        EXPECT_LE(resident[i] - resident[19], 6.0) << "level " << i + 1 << " holds " << resident[i] << " MB";
}

}  // namespace
