/*
 * Checks that an installation keeps one random identifier in a file of its data folder, replaces a
 * damaged one and still answers when the file cannot be written. Requests are answered on another
 * thread, so a collector stores each answer under a lock and the tests wait for the expected
 * number before they read. A counter in place of the random source makes the identifiers
 * predictable. The collector has to outlive the service, whose destructor waits for answers still
 * due.
 */
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/AtomicFile.h"
#include "engine/testing/World.h"
#include "platform/device/DesktopAdvertisingIdentifier.h"

namespace {

using platform::device::DesktopAdvertisingIdentifier;

// Answers collected from whichever threads they come on.
struct Answers {
    // Guards the three vectors below, which grow together: the entries at one index belong to the
    // same answer. The tests read them without the lock once every request made has been answered.
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::string> ids, errors;
    std::vector<std::thread::id> threads;

    // The callback holds a pointer to this object, so the tests declare their collector before the
    // service that will call it.
    DesktopAdvertisingIdentifier::Answer Collect() {
        return [this](const std::string& id, const std::string& error) {
            std::lock_guard lock(mutex);
            ids.push_back(id);
            errors.push_back(error);
            threads.push_back(std::this_thread::get_id());
            arrived.notify_all();
        };
    }
    // The count is checked before sleeping, so answers that came earlier are not missed. Gives
    // false after ten seconds.
    bool WaitFor(std::size_t count) {
        std::unique_lock lock(mutex);
        return arrived.wait_for(lock, std::chrono::seconds(10), [&] { return ids.size() >= count; });
    }
};

// A counter as the generator: every identifier it makes is known in advance.
DesktopAdvertisingIdentifier::Generator Counting(std::uint64_t start) {
    // The counter is shared by all copies of the generator, so a copied one continues the sequence
    // instead of starting again.
    auto next = std::make_shared<std::atomic<std::uint64_t>>(start);
    return [next] { return (*next)++; };
}

class DesktopAdvertisingIdentifierTest : public testing::Test {
protected:
    std::string Kept() const {
        return engine::ReadFile(path).value_or("<none>");
    }
    // The order matters: the folder is taken from the world, and the path from the folder.
    engine::testing::World world;
    const std::string folder = world.dataDirectory();
    const std::string path = (std::filesystem::path(folder) / DesktopAdvertisingIdentifier::FileName).string();
};

TEST_F(DesktopAdvertisingIdentifierTest, OneInstallationKeepsOneRandomVersionFourIdentifierAcrossRuns) {
    Answers first;
    {
        DesktopAdvertisingIdentifier service(folder, Counting(0x0123456789abcdefULL));
        service.Request(first.Collect());
        service.Request(first.Collect());
        ASSERT_TRUE(first.WaitFor(2));
    }
    // The counter gives 0123456789abcdef and then 0123456789abcdf0. In the first, the digit c
    // becomes the version 4, so "cdef" turns into "4def"; in the second, the leading 0 gets the
    // variant bits 10 and becomes 8, so "0123" turns into "8123".
    EXPECT_EQ(first.ids[0], "01234567-89ab-4def-8123-456789abcdf0") << "version and variant nibbles set";
    EXPECT_EQ(first.ids[1], first.ids[0]);
    EXPECT_EQ(first.errors[0], "");
    EXPECT_NE(first.threads[0], std::this_thread::get_id()) << "answered asynchronously";
    EXPECT_EQ(Kept(), first.ids[0] + "\n");

    Answers next;  // the next run, with another generator: the kept one answers
    // Starting at 42, this counter would make another identifier, so an equal answer can only come
    // from the file.
    DesktopAdvertisingIdentifier later(folder, Counting(42));
    later.Request(next.Collect());
    ASSERT_TRUE(next.WaitFor(1));
    EXPECT_EQ(next.ids[0], first.ids[0]);
}

TEST_F(DesktopAdvertisingIdentifierTest, ADamagedFileIsReplacedByAFreshIdentifier) {
    // An empty file, other text, capital letters, a last group of eleven digits and a wrong
    // separator: the format is taken strictly, and near misses count as damage.
    const char* damaged[] = {"", "not an id", "01234567-89AB-4DEF-8123-456789ABCDF0", "01234567-89ab-4def-8123-456789abcdf",
                             "01234567x89ab-4def-8123-456789abcdf0"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(engine::WriteFileAtomically(path, text));
        Answers answers;
        DesktopAdvertisingIdentifier service(folder, Counting(7));
        service.Request(answers.Collect());
        ASSERT_TRUE(answers.WaitFor(1));
        EXPECT_TRUE(DesktopAdvertisingIdentifier::IsIdentifier(answers.ids[0])) << answers.ids[0];
        EXPECT_NE(answers.ids[0], text);
        EXPECT_EQ(Kept(), answers.ids[0] + "\n");
    }
}

TEST_F(DesktopAdvertisingIdentifierTest, AnIdentifierThatCannotBeKeptIsAnsweredWithTheReason) {
    // A file where the folder should be: nothing can be written below it.
    const std::string blocked = (std::filesystem::path(folder) / "blocked").string();
    // The temporary stream closes at the end of this statement, so the file exists before the
    // service is built.
    std::ofstream(blocked) << "a file";
    Answers answers;
    DesktopAdvertisingIdentifier service(blocked, Counting(1));
    service.Request(answers.Collect());
    service.Request(answers.Collect());
    ASSERT_TRUE(answers.WaitFor(2));
    // A failed write still yields a usable identifier; the answer carries it together with the
    // error.
    EXPECT_TRUE(DesktopAdvertisingIdentifier::IsIdentifier(answers.ids[0]));
    EXPECT_NE(answers.errors[0].find("could not be kept"), std::string::npos) << answers.errors[0];
    EXPECT_NE(answers.errors[1], "") << "not remembered as kept: the next request tries again";
}

TEST_F(DesktopAdvertisingIdentifierTest, RequestsAtOnceAllAnswerTheSameIdentifier) {
    Answers answers;
    {
        DesktopAdvertisingIdentifier service(folder);  // the system's random device
        std::vector<std::thread> askers;
        for (int i = 0; i < 8; ++i) askers.emplace_back([&] { service.Request(answers.Collect()); });
        // Every request has been made once the threads are joined, so none can reach the service
        // while it is being destroyed.
        for (std::thread& asker : askers) asker.join();
    }  // the destructor waits for every answer
    // No wait is needed, as the service is already gone.
    ASSERT_EQ(answers.ids.size(), 8u);
    EXPECT_EQ(std::set<std::string>(answers.ids.begin(), answers.ids.end()).size(), 1u);
    EXPECT_TRUE(DesktopAdvertisingIdentifier::IsIdentifier(answers.ids[0]));
}

}  // namespace
