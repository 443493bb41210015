/*
 * Checks where a log line ends up: the level filter, the log file, the echo to stderr and the sink
 * that a capture puts in place. These settings are shared by the whole process, so the fixture
 * resets them after each test. Lines are observed through LogCapture, gtest's stderr capture and
 * the file read back, and the last test writes from several threads at once.
 */
#include "engine/core/Log.h"

#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/AtomicFile.h"
#include "engine/io/TempFolder.h"

namespace engine {
namespace {

// Every test leaves the facade as it found it: level Info, echo on, no file.
class LogTest : public ::testing::Test {
protected:
    // The empty file name closes the log file and the empty function removes the sink, so no later
    // test writes into a deleted folder or a dead local.
    void TearDown() override {
        Log::SetLevel(LogLevel::Info);
        Log::SetEcho(true);
        Log::SetFile("");
        Log::SetSink({});
    }
};

TEST_F(LogTest, LevelFilterDropsLinesBelowIt) {
    struct Case {
        LogLevel filter;
        int expectedLines;  // of one Debug, Info, Warning and Error line
    };
    const std::vector<Case> cases = {
        {LogLevel::Debug, 4}, {LogLevel::Info, 3}, {LogLevel::Warning, 2},
        {LogLevel::Error, 1}, {LogLevel::None, 0},
    };
    for (const Case& c : cases) {
        // The capture takes everything from Debug up, so the count depends on the filter set on
        // the next line.
        LogCapture capture(LogLevel::Debug);
        Log::SetLevel(c.filter);
        Log::Debug("d");
        Log::Info("i");
        Log::Warning("w");
        Log::Error("e");
        EXPECT_EQ(static_cast<int>(capture.Lines().size()), c.expectedLines)
            << "filter " << static_cast<int>(c.filter);
    }
}

TEST_F(LogTest, FileAndStderrGetPrefixedLines) {
    testhelp::TempFolder dir;
    const std::string path = dir.File("game.log");
    Log::SetFile(path);
    ::testing::internal::CaptureStderr();
    Log::Info("hello");
    Log::Warning("careful");
    Log::Error("broken");
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string expected = "[info] hello\n[warning] careful\n[error] broken\n";
    EXPECT_EQ(err, expected);
    EXPECT_EQ(ReadFile(path), expected);

    // Echo off: the file still gets the line, stderr does not.
    Log::SetEcho(false);
    ::testing::internal::CaptureStderr();
    Log::Warning("quiet");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // Closing the file here means the next line must not reach it, as the final comparison shows.
    Log::SetFile("");
    Log::Warning("after close");
    EXPECT_EQ(ReadFile(path), expected + "[warning] quiet\n");
}

TEST_F(LogTest, CaptureSilencesFromItsLevelAndRestoresPreviousSink) {
    std::vector<std::string> outer;
    // This sink stands for one installed by someone else, which the capture must put back when it
    // ends.
    Log::SetSink([&](LogLevel, std::string_view text) { outer.emplace_back(text); });
    {
        LogCapture capture(LogLevel::Warning);
        ::testing::internal::CaptureStderr();
        // Info lies below the capture's Warning level, so it still reaches stderr, yet the capture
        // records it: hence 1 line at Warning or above, and 2 at Info or above.
        Log::Info("shown");
        Log::Warning("expected warning");
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "[info] shown\n");
        EXPECT_EQ(capture.CountAtLeast(LogLevel::Warning), 1);
        EXPECT_EQ(capture.CountAtLeast(LogLevel::Info), 2);
        EXPECT_TRUE(capture.Contains("expected"));
        EXPECT_FALSE(capture.Contains("absent"));
        capture.Clear();
        EXPECT_TRUE(capture.Lines().empty());
    }
    ::testing::internal::CaptureStderr();
    Log::Warning("back to outer");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[warning] back to outer\n");
    // The outer sink saw neither line logged during the capture; the capture took its place
    // instead of adding to it.
    EXPECT_EQ(outer, std::vector<std::string>{"back to outer"});
}

TEST_F(LogTest, ConcurrentWritersNeverInterleaveWithinALine) {
    testhelp::TempFolder dir;
    const std::string path = dir.File("threads.log");
    Log::SetEcho(false);
    Log::SetFile(path);
    LogCapture capture(LogLevel::Debug);
    constexpr int kThreads = 8;
    constexpr int kLines = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            // Each thread repeats its own letter, 'a' to 'h', a hundred times, so a piece of
            // another thread's line would show up as a foreign letter.
            const std::string text = "thread " + std::to_string(t) + " " + std::string(100, 'a' + t);
            for (int i = 0; i < kLines; ++i) Log::Info(text);
        });
    }
    // All writers must finish before the file is closed, or late lines would be lost from the
    // count.
    for (auto& th : threads) th.join();
    Log::SetFile("");

    EXPECT_EQ(capture.Lines().size(), static_cast<std::size_t>(kThreads * kLines));
    std::istringstream in(ReadFile(path).value_or(""));
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        ++count;
        ASSERT_EQ(line.rfind("[info] thread ", 0), 0u) << line;
        const char fill = line.back();
        // The last 100 characters must all equal the final one.
        EXPECT_EQ(line.substr(line.size() - 100), std::string(100, fill)) << line;
    }
    // 8 threads of 500 lines make 4000; fewer would mean lost or merged lines.
    EXPECT_EQ(count, kThreads * kLines);
}

}  // namespace
}  // namespace engine
