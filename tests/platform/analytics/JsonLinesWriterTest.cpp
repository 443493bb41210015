#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/TempFolder.h"
#include "platform/analytics/JsonLinesWriter.h"

namespace {

using platform::analytics::JsonLinesWriter;
using platform::analytics::RecordItem;
using Json = nlohmann::ordered_json;

std::vector<std::string> LinesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

RecordItem Event(const std::string& name, int i) {
    return RecordItem{std::chrono::system_clock::now(), "event", name, {{"i", std::int32_t{i}}}};
}

// Many senders at once, two services, a file that already has lines from the last run: each line
// lands whole in its service's file, after what was there, in each sender's order; destruction
// writes what is still queued.
TEST(JsonLinesWriter, EveryLineLandsWholeInItsServicesFileAfterTheOldOnes) {
    engine::testhelp::TempFolder folder;
    const std::string dir = folder.File("analytics");
    std::filesystem::create_directories(dir);
    { std::ofstream(dir + "/analytics.jsonl") << "{\"old\":1}\n"; }

    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    {
        JsonLinesWriter writer(dir);
        std::vector<std::thread> senders;
        for (int t = 0; t < kThreads; ++t)
            senders.emplace_back([&writer, t] {
                for (int i = 0; i < kPerThread; ++i)
                    writer.Add(t % 2 ? "social" : "analytics", Event("t" + std::to_string(t), i));
            });
        for (auto& s : senders) s.join();
    }  // no Flush: the destructor writes the rest

    for (const char* service : {"analytics", "social"}) {
        SCOPED_TRACE(service);
        std::vector<std::string> lines = LinesOf(dir + "/" + service + ".jsonl");
        if (std::string(service) == "analytics") {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front(), "{\"old\":1}");
            lines.erase(lines.begin());
        }
        ASSERT_EQ(lines.size(), std::size_t{2 * kPerThread});
        std::map<std::string, int> next;
        for (const std::string& line : lines) {
            const Json json = Json::parse(line);  // throws on a torn or mixed line
            const std::string sender = json["name"];
            EXPECT_EQ(json["params"]["i"]["value"].get<int>(), next[sender]++) << sender;
        }
    }
}

// Flush is how a reader (a test, the app at exit) knows the lines are on disk; the listener (the
// collector) gets each line as written.
TEST(JsonLinesWriter, FlushWaitsForTheLinesAndTheListenerGetsTheSameText) {
    engine::testhelp::TempFolder folder;
    std::mutex mutex;
    std::vector<std::string> heard;
    JsonLinesWriter writer(folder.File("a"), [&](std::string_view service, const std::string& line) {
        std::lock_guard lock(mutex);
        heard.push_back(std::string(service) + " " + line);
    });
    for (int i = 0; i < 3; ++i) writer.Add("engine", Event("e", i));
    writer.Flush();
    const std::vector<std::string> lines = LinesOf(folder.File("a/engine.jsonl"));
    ASSERT_EQ(lines.size(), 3u);
    std::lock_guard lock(mutex);
    ASSERT_EQ(heard.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(heard[i], "engine " + lines[i]);
}

TEST(JsonLinesWriter, RefusesServiceNamesThatAreNoPlainFileStem) {
    engine::testhelp::TempFolder folder;
    engine::LogCapture log(engine::LogLevel::Debug);
    JsonLinesWriter writer(folder.File("a"));
    for (const char* name : {"", "../prefs", "a/b", "Analytics", ".hidden", "x y"}) writer.Add(name, Event("e", 0));
    writer.Flush();
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 6);
    EXPECT_FALSE(std::filesystem::exists(folder.File("a"))) << "nothing written anywhere";
    EXPECT_FALSE(std::filesystem::exists(folder.File("prefs.jsonl")));
}

// A folder that cannot be written is logged once, not once per event, and never stops the game;
// once it can be written again the lines go on.
TEST(JsonLinesWriter, AFailingFileWarnsOnceAndRecoversAtTheNextLine) {
    engine::testhelp::TempFolder folder;
    engine::LogCapture log(engine::LogLevel::Debug);
    const std::string dir = folder.File("a");
    { std::ofstream(dir) << "a file where the folder should be"; }
    JsonLinesWriter writer(dir);
    for (int i = 0; i < 5; ++i) writer.Add("analytics", Event("e", i));
    writer.Flush();
    EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 1);

    std::filesystem::remove(dir);
    writer.Add("analytics", Event("e", 5));
    writer.Flush();
    EXPECT_EQ(LinesOf(dir + "/analytics.jsonl").size(), 1u);
}

}  // namespace
