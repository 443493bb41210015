#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/TempFolder.h"
#include "platform/analytics/Collector.h"
#include "platform/analytics/JsonLinesWriter.h"

namespace platform::analytics::testhelp {

/// A collector on 127.0.0.1 for tests: bound at once (so its address is known) but refusing
/// connections until Listen; each connection is served on a thread of its own with the next
/// scripted answer (then the fallback). Notes the entry ids of every request and whether it was
/// acknowledged. Stops by itself when destroyed, held connections included.
class LoopbackCollector {
public:
    /// One answer: an HTTP status after `delay`, or, with status 0, no answer at all: the
    /// connection is held for `delay` and closed (a server too slow for the client).
    struct Answer {
        int status = 200;
        std::chrono::milliseconds delay{0};
    };
    /// One request as it arrived.
    struct Request {
        std::vector<std::string> ids;
        std::vector<std::string> names;  ///< the recorded lines' names, same order
        int answered = 0;                ///< the status sent; 0 = none
    };

    LoopbackCollector();
    ~LoopbackCollector();
    LoopbackCollector(const LoopbackCollector&) = delete;
    LoopbackCollector& operator=(const LoopbackCollector&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/collect"; }
    /// Starts accepting connections: until now they were refused.
    void Listen();
    /// Answers for the next requests, in order.
    void Script(std::vector<Answer> answers);
    /// The answer once the script is used up.
    void SetFallback(Answer answer);
    std::vector<Request> Requests() const;

private:
    void Accept();
    void Serve(int client);

    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    mutable std::mutex mutex;
    std::deque<Answer> script;         // guarded by mutex
    Answer fallback;                   // guarded by mutex
    std::vector<Request> requests;     // guarded by mutex
    std::vector<std::thread> threads;  // guarded by mutex
    std::thread acceptor;
};

LoopbackCollector::LoopbackCollector() {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
}

LoopbackCollector::~LoopbackCollector() {
    stopping = true;
    shutdown(listener, SHUT_RDWR);
    close(listener);
    if (acceptor.joinable()) acceptor.join();
    std::vector<std::thread> serving;
    {
        std::lock_guard lock(mutex);
        serving.swap(threads);
    }
    for (auto& t : serving) t.join();
}

void LoopbackCollector::Listen() {
    // A bound socket that does not listen refuses connections; from here on they are taken.
    listen(listener, 16);
    acceptor = std::thread([this] { Accept(); });
}

void LoopbackCollector::Script(std::vector<Answer> answers) {
    std::lock_guard lock(mutex);
    script.assign(answers.begin(), answers.end());
}

void LoopbackCollector::SetFallback(Answer answer) {
    std::lock_guard lock(mutex);
    fallback = answer;
}

std::vector<LoopbackCollector::Request> LoopbackCollector::Requests() const {
    std::lock_guard lock(mutex);
    return requests;
}

void LoopbackCollector::Accept() {
    while (!stopping) {
        pollfd waiting{listener, POLLIN, 0};
        if (poll(&waiting, 1, 20) <= 0) continue;
        const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        std::lock_guard lock(mutex);
        threads.emplace_back([this, client] { Serve(client); });
    }
}

void LoopbackCollector::Serve(int client) {
    // The whole request: headers, then Content-Length bytes of body.
    std::string data;
    std::size_t bodyStart = std::string::npos;
    std::size_t bodyLength = 0;
    char buffer[8192];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!stopping && std::chrono::steady_clock::now() < deadline) {
        if (bodyStart != std::string::npos && data.size() >= bodyStart + bodyLength) break;
        pollfd readable{client, POLLIN, 0};
        if (poll(&readable, 1, 20) <= 0) continue;
        const ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
        if (bodyStart == std::string::npos && data.find("\r\n\r\n") != std::string::npos) {
            bodyStart = data.find("\r\n\r\n") + 4;
            std::string headers = data.substr(0, bodyStart);
            std::transform(headers.begin(), headers.end(), headers.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            const std::size_t at = headers.find("content-length:");
            if (at != std::string::npos) bodyLength = std::stoul(headers.substr(at + 15));
        }
    }
    Request request;
    if (bodyStart != std::string::npos) {
        std::string body = data.substr(bodyStart);
        std::size_t from = 0;
        while (from < body.size()) {
            const std::size_t end = std::min(body.find('\n', from), body.size());
            const auto line = nlohmann::json::parse(body.substr(from, end - from), nullptr, false);
            if (line.is_object()) {
                request.ids.push_back(line.value("id", ""));
                request.names.push_back(line["record"].value("name", ""));
            }
            from = end + 1;
        }
    }
    // Noted on arrival, so a request still held shows too; its answer is filled in when sent.
    Answer answer;
    std::size_t index = 0;
    {
        std::lock_guard lock(mutex);
        index = requests.size();
        requests.push_back(request);
        if (!script.empty()) {
            answer = script.front();
            script.pop_front();
        } else {
            answer = fallback;
        }
    }
    const auto until = std::chrono::steady_clock::now() + answer.delay;
    while (!stopping && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (answer.status != 0 && !stopping) {
        const std::string reply = "HTTP/1.1 " + std::to_string(answer.status) +
                                  " Scripted\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        {
            // Noted before sending: once the client has the answer, a reader must see it.
            std::lock_guard lock(mutex);
            requests[index].answered = answer.status;
        }
        (void)!send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }
    close(client);
}

}  // namespace platform::analytics::testhelp

namespace {

using namespace std::chrono_literals;
using platform::analytics::Collector;
using platform::analytics::JsonLinesWriter;
using platform::analytics::RecordItem;
using platform::analytics::testhelp::LoopbackCollector;

/// Back-off in a thousandth of the time, every wait noted: the test sees the schedule without
/// sitting through it.
class QuickClock : public platform::analytics::CollectorClock {
public:
    void WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, std::chrono::milliseconds delay,
                 const std::function<bool()>& stop) override {
        {
            std::lock_guard noted(mutex);
            waits.push_back(delay);
        }
        wake.wait_for(lock, delay / 1000, stop);
    }
    std::vector<std::chrono::milliseconds> Waits() const {
        std::lock_guard noted(mutex);
        return waits;
    }

private:
    mutable std::mutex mutex;
    std::vector<std::chrono::milliseconds> waits;
};

bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

TEST(Collector, BacksOffFromOneSecondDoublingToFiveMinutes) {
    const std::vector<std::pair<int, int>> cases = {{1, 1},   {2, 2},    {3, 4},    {6, 32},
                                                    {9, 256}, {10, 300}, {11, 300}, {1000, 300}};
    for (const auto& [failures, seconds] : cases)
        EXPECT_EQ(Collector::BackoffDelay(failures), std::chrono::seconds(seconds)) << failures;
}

TEST(Collector, PostsOnlyToHttpAndHttpsAddresses) {
    for (const char* url : {"http://127.0.0.1:8080/collect", "https://collector.example/v1?k=1", "http://h"})
        EXPECT_TRUE(Collector::IsCollectorUrl(url)) << url;
    for (const char* url :
         {"", "ftp://h/x", "file:///tmp/x", "http://", "https:///path", "HTTP//h", "http://h /x", "h:80"})
        EXPECT_FALSE(Collector::IsCollectorUrl(url)) << url;
}

// One run of the game's recording and upload, as the app makes it, over a data folder.
struct GameRun {
    GameRun(const std::string& folder, const std::string& url, std::shared_ptr<QuickClock> clock) {
        Collector::Def def;
        def.url = url;
        def.outboxPath = folder + "/outbox.jsonl";
        def.clock = std::move(clock);
        def.batchLines = 4;
        def.requestTimeout = 1000ms;
        collector = std::make_shared<Collector>(def);
        writer = std::make_unique<JsonLinesWriter>(
            folder, [c = collector](std::string_view service, const std::string& line) { c->Add(service, line); });
    }
    void Record(int from, int to) {
        for (int i = from; i <= to; ++i)
            writer->Add(i % 2 ? "analytics" : "social",
                        RecordItem{std::chrono::system_clock::now(), "event", "L" + std::to_string(i), {}});
        writer->Flush();
    }
    std::shared_ptr<Collector> collector;
    std::unique_ptr<JsonLinesWriter> writer;  // after the collector: it goes first and hands on its last lines
};

std::size_t LinesIn(const std::string& path) {
    std::ifstream in(path);
    std::size_t n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
}

// The network is down (refused), then the collector fails (500) and is too slow (no answer within
// the client's time-out), the game restarts in the middle, and the collector recovers: every
// recorded line arrives acknowledged exactly once, nothing acknowledged is posted again, and a
// later start finds nothing left to send.
TEST(Collector, EveryLineArrivesExactlyOnceThroughOutagesAndARestart) {
    engine::testhelp::TempFolder folder;
    engine::LogCapture log(engine::LogLevel::Debug);
    const std::string dir = folder.File("analytics");
    const std::string outbox = dir + "/outbox.jsonl";
    LoopbackCollector server;
    auto clock = std::make_shared<QuickClock>();
    {
        GameRun first(dir, server.Url(), clock);
        first.Record(1, 6);
        // Refused: each try waits twice as long as the one before.
        ASSERT_TRUE(Eventually([&] { return clock->Waits().size() >= 4; }));
        const auto waits = clock->Waits();
        EXPECT_EQ(std::vector(waits.begin(), waits.begin() + 4),
                  (std::vector<std::chrono::milliseconds>{1s, 2s, 4s, 8s}));

        // Up, but failing, then too slow, then one batch goes through and it fails again.
        server.SetFallback({500, 0ms});
        server.Script({{500, 0ms}, {0, 2500ms}, {200, 50ms}});
        server.Listen();
        ASSERT_TRUE(Eventually([&] { return first.collector->Pending() == 2; }));
        EXPECT_EQ(LinesIn(outbox), 2u) << "acknowledged lines leave the outbox file";
        first.Record(7, 7);
    }  // the game quits with three lines unsent
    EXPECT_EQ(LinesIn(outbox), 3u);

    {
        GameRun second(dir, server.Url(), clock);
        EXPECT_EQ(second.collector->Pending(), 3u) << "the outbox of the last run is read back";
        second.Record(8, 10);
        server.SetFallback({200, 0ms});
        ASSERT_TRUE(second.collector->WaitUntilEmpty(20s));
    }
    EXPECT_FALSE(std::filesystem::exists(outbox));

    const auto requests = server.Requests();
    std::map<std::string, int> acknowledged;
    std::multiset<std::string> names;
    std::set<std::string> seenAcknowledged;
    for (const auto& request : requests) {
        for (const auto& id : request.ids)
            EXPECT_EQ(seenAcknowledged.count(id), 0u) << "posted again after a 2xx: " << id;
        if (request.answered < 200 || request.answered >= 300) continue;
        for (std::size_t i = 0; i < request.ids.size(); ++i) {
            ++acknowledged[request.ids[i]];
            names.insert(request.names[i]);
            seenAcknowledged.insert(request.ids[i]);
        }
    }
    EXPECT_EQ(acknowledged.size(), 10u);
    for (const auto& [id, count] : acknowledged) EXPECT_EQ(count, 1) << id;
    std::multiset<std::string> expected;
    for (int i = 1; i <= 10; ++i) expected.insert("L" + std::to_string(i));
    EXPECT_EQ(names, expected);
    // The slow answer was given up on by the client and tried again.
    EXPECT_TRUE(
        std::any_of(requests.begin(), requests.end(), [](const auto& r) { return r.answered == 0 && !r.ids.empty(); }));
    EXPECT_TRUE(log.Contains("HTTP 500"));

    // A third start: nothing left, nothing sent.
    const std::size_t before = server.Requests().size();
    {
        GameRun third(dir, server.Url(), clock);
        EXPECT_EQ(third.collector->Pending(), 0u);
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_EQ(server.Requests().size(), before);
}

// An outbox damaged by something else keeps its readable lines for sending and the whole file aside.
TEST(Collector, ADamagedOutboxIsMovedAsideAndItsReadableLinesStillGo) {
    engine::testhelp::TempFolder folder;
    engine::LogCapture log(engine::LogLevel::Debug);
    const std::string dir = folder.File("analytics");
    std::filesystem::create_directories(dir);
    {
        std::ofstream(dir + "/outbox.jsonl") << R"({"id":"a1","service":"analytics","record":{"name":"kept"}})"
                                             << "\n\x01 not a line\n";
    }
    LoopbackCollector server;
    server.Listen();
    auto clock = std::make_shared<QuickClock>();
    GameRun run(dir, server.Url(), clock);
    ASSERT_TRUE(run.collector->WaitUntilEmpty(20s));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].names, std::vector<std::string>{"kept"});
    int damagedCopies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        damagedCopies += entry.path().filename().string().find("outbox.jsonl.damaged-") == 0;
    EXPECT_EQ(damagedCopies, 1);
    EXPECT_TRUE(log.Contains("damaged lines"));

    // Nothing but a record goes in: it would make the outbox itself unreadable next time.
    for (const auto& [service, line] : std::vector<std::pair<std::string, std::string>>{
             {"analytics", "not json"}, {"analytics", "{\"a\":1}\n{\"b\":2}"}, {"../x", "{}"}, {"analytics", ""}})
        run.collector->Add(service, line);
    EXPECT_EQ(run.collector->Pending(), 0u);
    EXPECT_FALSE(std::filesystem::exists(dir + "/outbox.jsonl"));
}

}  // namespace
