// The whole game on the whole framework, as a release build runs it on the desktop's stand-in
// services: a first launch that plays twelve levels with a fixed seed, then a second launch on the
// same data folder.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using apptest::GameProcess;
using Json = nlohmann::ordered_json;

// What the analytics service recorded, in its file's order: "kind name" per line. Banner shows,
// impressions, revenues, load starts and load failures follow the network's timing rather than the road, and the
// attribution's answers arrive whenever its thread has them: those are left out.
std::vector<std::string> RoadEvents(const std::string& file) {
    static const std::set<std::string> timed = {"ad_banner_show", "ad_impression",     "ad_revenue_paid",
                                                "ad_network",     "campaign",          "adjust_id",
                                                "ad_reward_starttoload", "ad_interstitial_starttoload",
                                                "ad_interstitial_failtoload", "ad_reward_failtoload"};
    std::vector<std::string> out;
    for (const std::string& line : apptest::Lines(file)) {
        const Json record = Json::parse(line);
        const std::string name = record.value("name", "");
        if (record.value("kind", "") == "user_property" || timed.contains(name)) continue;
        out.push_back(record.value("kind", "") + " " + name);
    }
    return out;
}

// The save as the inspector shows it, decrypted (the folder is a temporary one of ours).
Json Dump(const std::string& folder) {
    const std::string command = std::string(PIG_STORE_EXE) + " dump '" + folder + "'";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        EXPECT_EQ(pclose(pipe), 0);
    }
    return Json::parse(out);
}

TEST(WholeGame, TwelveLevelsOfAReleaseRunThenASecondLaunchGoesOnAtLevelThirteen) {
    engine::testhelp::TempFolder data;
    const std::string folder = data.path().string();
    GameProcess first({"--autoplay", "12", "--seed", "7", "--data-dir", folder});
    ASSERT_EQ(first.Wait(170s), 0) << first.Stderr();
    // Every level cleared, the mediation service's terms prompt and one framework dialog answered,
    // the second taken offer's two videos paid (the bot takes every second offer and skips only
    // its third rewarded video).
    EXPECT_NE(first.Stdout().find("summary: 12 of 12 levels, 12 cleared"), std::string::npos) << first.Stdout();
    EXPECT_NE(first.Stdout().find("2 rewarded, 0 app-open), 0 rewarded skipped on purpose; 1 skins unlocked (2 "
                                  "offers); 2 dialogs answered"),
              std::string::npos)
        << first.Stdout();
    // A release log is quiet but for the desktop's missing vibrator.
    for (const std::string& line : apptest::Lines(first.Stderr())) {
        if (line.rfind("[warning]", 0) == 0 || line.rfind("[error]", 0) == 0) {
            EXPECT_EQ(line, "[warning] The vibrator is not supported: AndroidVibrator");
        }
    }

    // The consent starts the service, then the road level by level: the stage events with the
    // one-time ones at their counts, an interstitial before each level from the third on as the
    // pacing lets it, and on the way to level 10 the taken offer's two videos pay for the skin. The
    // app-open loads of the start-up draw from the network's seeded generator too, so the fills
    // fall as they do with them: the interstitial load after level 4 gets no fill, and no
    // interstitial comes on the way to level 6. "event " is left out of the table.
    const std::vector<std::vector<std::string>> levels = {
        {"stage_first_start", "stage_start", "stage_first_end", "stage_end", "post_score", "stage_clear_001"},
        {"stage_first_start", "stage_start", "stage_first_end", "stage_end", "post_score", "ad_interstitial_start",
         "interstitial_impression_001", "ad_interstitial_count", "ad_interstitial_end"},
        {"stage_first_start", "stage_start", "stage_first_end", "stage_end", "post_score", "ad_interstitial_start",
         "interval_from_last_interstitial", "ad_interstitial_count", "interval_between_end_of_interstitial",
         "ad_interstitial_end"},
        {"stage_first_start", "stage_start", "stage_first_end", "stage_end", "post_score", "ad_interstitial_start",
         "interval_from_last_interstitial", "interstitial_impression_003", "ad_interstitial_count",
         "interval_between_end_of_interstitial", "ad_interstitial_end"},
        {"stage_first_start", "stage_start", "stage_first_end", "stage_end", "post_score", "stage_clear_005"},
        {"stage_first_start", "stage_start", "stage_first_end", "stage_end", "post_score", "ad_interstitial_start",
         "interval_from_last_interstitial", "ad_interstitial_count", "interval_between_end_of_interstitial",
         "ad_interstitial_end"},
        {"stage_first_start", "stage_start", "stage_first_end", "stage_end", "post_score", "ad_interstitial_start",
         "interval_from_last_interstitial", "interstitial_impression_005", "ad_impression_5_times",
         "ad_interstitial_count", "interval_between_end_of_interstitial", "ad_interstitial_end"},
        {"stage_first_start", "stage_start", "stage_first_end", "stage_end", "post_score", "ad_interstitial_start",
         "interval_from_last_interstitial", "ad_interstitial_count", "interval_between_end_of_interstitial",
         "ad_interstitial_end"},
        {"stage_first_start", "stage_start", "stage_first_end", "stage_end", "post_score", "ad_reward_start",
         "ad_reward_count", "ad_reward_end", "ad_reward_start", "ad_reward_count", "ad_reward_end", "UnlockSkin"},
        {"stage_first_start", "stage_start", "stage_first_end", "stage_end", "post_score", "play_10_times",
         "stage_clear_010"},
        {"stage_first_start", "stage_start", "stage_first_end", "stage_end", "post_score", "ad_interstitial_start",
         "interval_from_last_interstitial", "interstitial_impression_007", "ad_interstitial_count",
         "interval_between_end_of_interstitial", "ad_interstitial_end"},
        {"stage_first_start", "stage_start", "stage_first_end", "stage_end", "post_score"},
    };
    std::vector<std::string> expected = {"activation analytics", "setting analytics_collection",
                                         "setting crash_collection"};
    for (const auto& level : levels)
        for (const std::string& name : level) expected.push_back("event " + name);
    EXPECT_EQ(RoadEvents(engine::ReadFile(data.File("analytics/analytics.jsonl")).value_or("")), expected);

    const Json save = Dump(folder);
    const Json& encrypted = save["preferences"]["encrypted"];
    const Json user = Json::parse(encrypted["UserData"].get<std::string>());
    EXPECT_EQ(user["TotalGames"], 12);
    EXPECT_EQ(user["TotalClearedGames"], 12);
    EXPECT_EQ(user["TotalLoginDays"], 1);
    const Json ads = Json::parse(encrypted["AdData"].get<std::string>());
    EXPECT_EQ(ads["TotalImpressionsOfInterstitials"], 7);
    EXPECT_EQ(ads["TotalImpressionsOfRewardedVideos"], 2);
    EXPECT_EQ(ads["TotalImpressionsOfAppOpenAds"], 0);
    EXPECT_GT(ads["TotalImpressionsOfBanners"].get<int>(), 0);
    EXPECT_GT(ads["TotalRevenueOfRewardedVideos"].get<double>(), 0.0);
    const Json consent = Json::parse(encrypted["consent"].get<std::string>());
    EXPECT_EQ(consent["ConsentToQuillmoth"], 1);
    const Json rate = Json::parse(encrypted["RateData"].get<std::string>());
    EXPECT_EQ(rate["State"], 0);  // never rated nor refused
    // The free skin and the one the two videos paid for, which is now on the board.
    const Json& plain = save["preferences"]["plain"];
    std::vector<std::string> unlocked;
    for (const auto& [key, value] : plain.items())
        if (key.rfind("palette_", 0) == 0 && value == "1") unlocked.push_back(key);
    EXPECT_EQ(unlocked, (std::vector<std::string>{"palette_oval", "palette_silver"}));
    EXPECT_EQ(plain["CurrentSkinName"], "palette_silver");

    // The second launch asks nothing and goes on where the first one stopped.
    GameProcess second({"--autoplay", "1", "--seed", "7", "--data-dir", folder});
    ASSERT_EQ(second.Wait(120s), 0) << second.Stderr();
    const auto lines = apptest::Lines(second.Stdout());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("level   13", 0), 0u) << lines.front();
    EXPECT_NE(second.Stdout().find("0 dialogs answered"), std::string::npos) << second.Stdout();
    const Json after = Dump(folder);
    EXPECT_EQ(Json::parse(after["preferences"]["encrypted"]["UserData"].get<std::string>())["TotalGames"], 13);
}

}  // namespace
