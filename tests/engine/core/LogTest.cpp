/*
 * Exercises the process-wide Log facade from the level filter through to its outputs: the sink,
 * stderr and the log file. LogCapture stands in as the sink where a test needs to count or silence
 * lines, and temporary folders hold the files that are read back. Later tests cover rotation, the
 * optional writer thread and file creation. Cases that could hang, or that need a forked process,
 * run in a child which reports through files and its exit status.
 */
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/TempFolder.h"

namespace engine {
namespace {

// Every test leaves the facade as it found it: level Info, echo on, no file, no writer thread.
class LogTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT leaves a test early, so a level, file or sink set there does not
    // carry over into the next test.
    void TearDown() override {
        Log::SetWriteOnThread(false);
        Log::SetLevel(LogLevel::Info);
        Log::SetEcho(true);
        Log::SetFile("");
        Log::SetSink({});
    }
};

TEST_F(LogTest, LevelFilterDropsLinesBelowIt) {
    struct Case {
        LogLevel filter;
        // The filter's own level passes too: with Warning set, the Warning and Error lines remain,
        // which makes 2.
        int expectedLines;  // of one Debug, Info, Warning and Error line
    };
    const std::vector<Case> cases = {
        {LogLevel::Debug, 4}, {LogLevel::Info, 3}, {LogLevel::Warning, 2}, {LogLevel::Error, 1}, {LogLevel::None, 0},
    };
    for (const Case& c : cases) {
        // Captures from Debug up, so any line missing from it was dropped by the filter set next
        // and not by the capture.
        LogCapture capture(LogLevel::Debug);
        Log::SetLevel(c.filter);
        Log::Debug("d");
        Log::Info("i");
        Log::Warning("w");
        Log::Error("e");
        EXPECT_EQ(static_cast<int>(capture.Lines().size()), c.expectedLines) << "filter " << static_cast<int>(c.filter);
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
    // The file is still open here and nothing has flushed it, so this also shows that without the
    // writer thread a line is in the file once its call returns.
    EXPECT_EQ(ReadFile(path), expected);

    // Echo off: the file still gets the line, stderr does not.
    Log::SetEcho(false);
    ::testing::internal::CaptureStderr();
    Log::Warning("quiet");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // An empty path closes the file, so the next warning must not appear in it.
    Log::SetFile("");
    Log::Warning("after close");
    EXPECT_EQ(ReadFile(path), expected + "[warning] quiet\n");
}

TEST_F(LogTest, CaptureSilencesFromItsLevelAndRestoresPreviousSink) {
    std::vector<std::string> outer;
    Log::SetSink([&](LogLevel, std::string_view text) { outer.emplace_back(text); });
    {
        // The capture's level decides only what is kept off stderr. The Info line is below Warning
        // and is still echoed, yet the capture records both lines, hence the count of 2 from Info
        // up.
        LogCapture capture(LogLevel::Warning);
        ::testing::internal::CaptureStderr();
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
    // One entry only: while the capture was in place it took the outer sink's role, so neither of
    // the inner lines arrived here.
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
            // Each thread ends its lines with 100 copies of its own letter, for example 'd' for
            // thread 3, so text mixed in from another thread can be recognised.
            const std::string text = "thread " + std::to_string(t) + " " + std::string(100, 'a' + t);
            for (int i = 0; i < kLines; ++i) Log::Info(text);
        });
    }
    for (auto& th : threads) th.join();
    // Closes the file after all writers have been joined, so the read below sees its final
    // content.
    Log::SetFile("");

    EXPECT_EQ(capture.Lines().size(), static_cast<std::size_t>(kThreads * kLines));
    std::istringstream in(ReadFile(path).value_or(""));
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        ++count;
        ASSERT_EQ(line.rfind("[info] thread ", 0), 0u) << line;
        // The last character tells which letter the line should carry; the 100 characters at its
        // end must all match it.
        const char fill = line.back();
        EXPECT_EQ(line.substr(line.size() - 100), std::string(100, fill)) << line;
    }
    EXPECT_EQ(count, kThreads * kLines);
}

namespace fs = std::filesystem;

// Splits at newlines and drops them. Empty text gives no lines, and a last line without a newline
// still counts.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Anything but a regular file at the log's place means no log file and one line on stderr, at
// once: each case runs in a child that an alarm ends if opening the log hangs.
TEST_F(LogTest, OnlyARegularFileInPlaceBecomesTheLog) {
    struct Case {
        // Puts the obstacle at path. The outside argument names a file in another folder, which
        // the symlink cases lead to and the others ignore.
        const char* what;
        std::function<void(const std::string& path, const std::string& outside)> make;
    };
    const std::vector<Case> cases = {
        {"fifo without a reader", [](const std::string& p, const std::string&) { ::mkfifo(p.c_str(), 0600); }},
        {"fifo with a reader",
         [](const std::string& p, const std::string&) {
             ::mkfifo(p.c_str(), 0600);
             (void)::open(p.c_str(), O_RDONLY | O_NONBLOCK);  // stays open in the child
         }},
        {"directory", [](const std::string& p, const std::string&) { fs::create_directory(p); }},
        {"symlink out of the folder",
         [](const std::string& p, const std::string& outside) { fs::create_symlink(outside, p); }},
        {"dangling symlink out of the folder",
         [](const std::string& p, const std::string& outside) { fs::create_symlink(outside + ".new", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testhelp::TempFolder data, elsewhere;
        const std::string path = data.File("pigmentus.log");
        const std::string outside = elsewhere.File("precious.txt");
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the fork.
        std::ofstream(outside) << "keep\n";
        const std::string errFile = elsewhere.File("stderr.txt");
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child works on its own copy of the log's state, leaving the parent's untouched. It
        // leaves through _exit, which skips destructors and exit handlers, so the temporary
        // folders and the test run stay the parent's business.
        if (child == 0) {
            ::alarm(5);
            // Sends the child's stderr to a file, from which the parent later counts the
            // complaints.
            int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(err, STDERR_FILENO);
            c.make(path, outside);
            LogCapture quiet(LogLevel::Debug);  // the lines themselves stay off stderr
            Log::SetFile(path);
            Log::Info("a line that has nowhere to go");
            Log::SetFile("");
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The alarm's signal ends a hung child, and a child ended by a signal does not count as
        // exited.
        ASSERT_TRUE(WIFEXITED(status)) << "opening the log hung or crashed";
        const std::vector<std::string> err = LinesOf(ReadFile(errFile).value_or(""));
        // Exactly one line: the refusal is reported by SetFile and not repeated by the Info call
        // or the close. It must be an ASSERT because err[0] is read next.
        ASSERT_EQ(err.size(), 1u);
        EXPECT_NE(err[0].find("no log file"), std::string::npos) << err[0];
        EXPECT_NE(err[0].find(path), std::string::npos) << err[0];
        EXPECT_EQ(ReadFile(outside), "keep\n");
        // Following the dangling link while creating the log would have made this file.
        EXPECT_FALSE(fs::exists(outside + ".new"));
    }
}

TEST_F(LogTest, RotatesIntoOneOlderFileAndStaysBounded) {
    testhelp::TempFolder dir;
    const std::string path = dir.File("game.log");
    std::ofstream(path + ".1") << "from an earlier rotation\n";
    Log::SetEcho(false);
    constexpr std::size_t kLimit = 1000;
    Log::SetFile(path, kLimit);
    // A line with a two-digit number takes 56 bytes with its newline, so the 100 lines come to
    // about 5.6 kB against a limit of 1000 and force several rotations.
    for (int i = 0; i < 100; ++i) Log::Info("line " + std::to_string(i) + " " + std::string(40, 'x'));
    Log::SetFile("");

    const std::string current = ReadFile(path).value_or("");
    const std::string older = ReadFile(path + ".1").value_or("");
    EXPECT_LE(current.size(), kLimit);
    EXPECT_LE(older.size(), kLimit);
    // Lines are far shorter than half the limit, so a file rotated only when the next line no
    // longer fits must be well over half full.
    EXPECT_GT(older.size(), kLimit / 2) << "rotated only when full";
    EXPECT_EQ(older.find("earlier rotation"), std::string::npos) << "the older file is replaced";
    // Every line is whole, the newest lines are in the current file and the ones just before it
    // in the older one.
    const std::vector<std::string> a = LinesOf(older), b = LinesOf(current);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b.back(), "[info] line 99 " + std::string(40, 'x'));
    const int lastOlder = std::stoi(a.back().substr(12));
    const int firstCurrent = std::stoi(b.front().substr(12));
    // Consecutive numbers across the two files show that no line was lost or written twice at the
    // rotation.
    EXPECT_EQ(lastOlder + 1, firstCurrent);
    for (const auto* lines : {&a, &b})
        for (const std::string& line : *lines)
            EXPECT_TRUE(line.starts_with("[info] line ") && line.ends_with(" " + std::string(40, 'x'))) << line;
}

// With the writer thread, every line still reaches the file it was given for, whole and in each
// thread's order; an error is on disk when its call returns; and turning the thread off writes
// on the caller again.
TEST_F(LogTest, WriterThreadKeepsEveryLineInOrderAndInItsFile) {
    testhelp::TempFolder dir;
    const std::string first = dir.File("first.log");
    const std::string second = dir.File("second.log");
    Log::SetEcho(false);
    Log::SetWriteOnThread(true);
    Log::SetFile(first);
    constexpr int kThreads = 4;
    constexpr int kLines = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Log::Info(std::to_string(t) + " " + std::to_string(i));
        });
    for (auto& th : threads) th.join();
    Log::SetFile(second);  // what was given before belongs to the first file
    Log::Error("failing");
    EXPECT_EQ(ReadFile(second), "[error] failing\n") << "an error is written before the call returns";
    Log::Info("later");
    // Unlike the error, an Info line may still be waiting for the writer thread, so it has to be
    // flushed before the file is read.
    Log::Flush();
    EXPECT_EQ(ReadFile(second), "[error] failing\n[info] later\n");

    // Holds the line number expected next from each thread. Lines of different threads may
    // alternate freely, but each thread's own must run 0, 1, 2 and so on.
    std::vector<int> next(kThreads, 0);
    int count = 0;
    for (const std::string& line : LinesOf(ReadFile(first).value_or(""))) {
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "[info] %d %d", &t, &i), 2) << line;
        // Guards the index into next below.
        ASSERT_TRUE(t >= 0 && t < kThreads) << line;
        EXPECT_EQ(i, next[t]++) << "out of order: " << line;
        ++count;
    }
    EXPECT_EQ(count, kThreads * kLines);

    Log::SetWriteOnThread(false);
    Log::Info("on the caller");
    // The second file stayed open through the switch, and the line is there without a flush
    // because the caller wrote it.
    EXPECT_EQ(ReadFile(second), "[error] failing\n[info] later\n[info] on the caller\n");
}

// A child forked while the writer thread runs has no such thread: its lines are written by the
// caller, so they are neither lost nor left waiting for a thread that is not there.
TEST_F(LogTest, ForkedChildOfAThreadedLogWritesItself) {
    testhelp::TempFolder dir;
    const std::string path = dir.File("child.log");
    Log::SetEcho(false);
    Log::SetWriteOnThread(true);
    Log::Info("parent");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(5);
        Log::SetFile(path);
        Log::Info("child info");
        Log::Error("child error");
        // Closes the log before _exit, which would not run any destructor or exit handler to
        // finish it.
        Log::SetFile("");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child's log hung or crashed";
    EXPECT_EQ(ReadFile(path), "[info] child info\n[error] child error\n");
}

TEST_F(LogTest, NewLogFileFollowsTheUmaskAndAnOldOneIsAppended) {
    testhelp::TempFolder dir;
    const std::string path = dir.File("game.log");
    // A umask of 027 removes write access for the group and all access for others, so a file
    // requested with 0666 ends up as 0640. The mask belongs to the whole process and is put back
    // as soon as the file exists.
    const mode_t old = ::umask(027);
    Log::SetEcho(false);
    Log::SetFile(path);
    Log::Info("first run");
    Log::SetFile("");
    ::umask(old);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Opening the same path again must keep the first run's line and add after it.
    Log::SetFile(path);
    Log::Info("second run");
    Log::SetFile("");
    EXPECT_EQ(ReadFile(path), "[info] first run\n[info] second run\n");
}

}  // namespace
}  // namespace engine
