#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/analytics/RecordSink.h"

namespace platform::analytics {

/// Writes each service's items as JSON lines to "<folder>/<service>.jsonl" on a thread of its own,
/// so a send costs the caller a copy and a queue push. Every line is appended with one write to a
/// file opened with O_APPEND: readers never see half a line, and nothing written is rewritten.
class JsonLinesWriter : public RecordSink {
public:
    /// Receives each line once it is written (the collector's outbox), on the writer thread.
    using LineListener = std::function<void(std::string_view service, const std::string& line)>;

    /// `folder` is made when the first line is written.
    explicit JsonLinesWriter(std::string folder, LineListener listener = {});
    /// Writes everything still queued, then stops the thread.
    ~JsonLinesWriter() override;
    JsonLinesWriter(const JsonLinesWriter&) = delete;
    JsonLinesWriter& operator=(const JsonLinesWriter&) = delete;

    /// Any thread. A service name that is no plain lower-case file stem is refused with a warning.
    void Add(std::string_view service, RecordItem item) override;
    /// Returns once every item added before the call is written (or failed to be).
    void Flush();

    /// Whether `service` can name a file: 1 to 32 of a-z, 0-9, "_" and "-".
    static bool IsServiceName(std::string_view service);
    const std::string& Folder() const { return folder; }

private:
    struct Queued {
        std::string service;
        RecordItem item;
    };
    struct File {
        int fd = -1;
        bool warned = false;  // one warning per failing file until it works again
    };
    /// How long the thread lets a burst of items gather before writing them.
    static constexpr std::chrono::milliseconds Linger{5};
    void Run();
    void Write(const std::string& service, const std::string& line);

    const std::string folder;
    const LineListener listener;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable written;
    std::deque<Queued> queue;           // guarded by mutex
    std::uint64_t added = 0;            // guarded by mutex
    std::uint64_t done = 0;             // guarded by mutex
    bool stopping = false;              // guarded by mutex
    int flushing = 0;                   // callers waiting in Flush; guarded by mutex
    std::map<std::string, File> files;  // writer thread only
    std::thread thread;                 // last: starts once everything above exists
};

}  // namespace platform::analytics
