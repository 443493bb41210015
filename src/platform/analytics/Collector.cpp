#include "platform/analytics/Collector.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/StoredFile.h"
#include "platform/analytics/JsonLinesWriter.h"

namespace platform::analytics {
namespace {

// An outbox grows only while the collector is unreachable; this many bytes are days of play.
constexpr std::size_t kMaxOutboxBytes = std::size_t{64} << 20;

bool IsSuccess(int status) { return status >= 200 && status < 300; }

}  // namespace

bool Collector::IsCollectorUrl(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (url.substr(0, scheme.size()) != scheme) continue;
        const std::string_view rest = url.substr(scheme.size());
        const std::size_t hostEnd = std::min(rest.find_first_of("/?#"), rest.size());
        if (hostEnd == 0) return false;
        return std::none_of(url.begin(), url.end(),
                            [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
    }
    return false;
}

std::chrono::milliseconds Collector::BackoffDelay(int failures) {
    constexpr std::chrono::milliseconds first{1000};
    constexpr std::chrono::milliseconds most{5 * 60 * 1000};
    if (failures <= 1) return first;
    if (failures > 10) return most;  // 2^9 s is already past the cap; no shift runs over
    return std::min(most, first * (1 << (failures - 1)));
}

Collector::Collector(Def given) : def(std::move(given)) {
    if (!def.transport) def.transport = std::make_shared<CurlCollectorTransport>();
    if (!def.clock) def.clock = std::make_shared<RealCollectorClock>();
    if (!def.random) def.random = SystemRandom();
    def.batchLines = std::max<std::size_t>(def.batchLines, 1);
    Load();
    thread = std::thread([this] { Run(); });
}

Collector::~Collector() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
    if (appendFd >= 0) ::close(appendFd);
}

void Collector::Load() {
    const engine::StoredRead read = engine::ReadStoredFile(def.outboxPath, kMaxOutboxBytes);
    switch (read.outcome) {
        case engine::StoredReadOutcome::Missing: return;
        case engine::StoredReadOutcome::Unavailable:
            // It may hold lines not sent yet: left as it is; new lines are appended to it.
            engine::Log::Warning("Collector: cannot read the outbox " + def.outboxPath + " now: " + read.reason);
            return;
        case engine::StoredReadOutcome::Damaged:
            engine::Log::Warning("Collector: the outbox " + def.outboxPath + " is unreadable (" + read.reason +
                                 "); moved aside, its lines are not sent");
            engine::MoveAsideDamaged(def.outboxPath);
            return;
        case engine::StoredReadOutcome::Ok: break;
    }
    OutboxRead outbox = ReadOutbox(read.bytes);
    entries = std::move(outbox.entries);
    if (outbox.damagedLines > 0) {
        // The whole file is kept aside for a look; the readable lines go on in a fresh outbox.
        engine::Log::Warning("Collector: " + std::to_string(outbox.damagedLines) + " damaged lines in the outbox " +
                             def.outboxPath + "; the file is moved aside, " + std::to_string(entries.size()) +
                             " readable lines are kept");
        engine::MoveAsideDamaged(def.outboxPath);
        std::lock_guard lock(mutex);
        Rewrite();
    }
}

void Collector::Add(std::string_view service, const std::string& line) {
    // Only what the recorder writes: one JSON object on one line, from a service with a file name.
    if (line.size() < 2 || line.front() != '{' || line.back() != '}' || line.find('\n') != std::string::npos ||
        !JsonLinesWriter::IsServiceName(service)) {
        engine::Log::Warning("Collector: refused a line that is no record of a service");
        return;
    }
    OutboxEntry entry{RandomHex(def.random, 16), std::string(service), line};
    {
        std::lock_guard lock(mutex);
        Append(entry);
        entries.push_back(std::move(entry));
    }
    wake.notify_all();
}

void Collector::Append(const OutboxEntry& entry) {
    if (appendFd < 0) {
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(def.outboxPath).parent_path(), ignored);
        appendFd =
            ::open(def.outboxPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    }
    const std::string line = ToOutboxLine(entry) + "\n";
    if (appendFd >= 0 && ::write(appendFd, line.data(), line.size()) == static_cast<ssize_t>(line.size())) {
        warnedWrite = false;
        return;
    }
    // The line is still sent from memory; only a restart before then would lose it.
    if (!warnedWrite)
        engine::Log::Warning("Collector: cannot append to the outbox " + def.outboxPath + ": " + std::strerror(errno));
    warnedWrite = true;
    if (appendFd >= 0) ::close(appendFd);
    appendFd = -1;
}

void Collector::Rewrite() {
    // The appending handle would point at the replaced file: the next line opens the new one.
    if (appendFd >= 0) ::close(appendFd);
    appendFd = -1;
    std::string error;
    const bool written = entries.empty() ? engine::RemoveFileDurably(def.outboxPath, &error)
                                         : engine::WriteFileAtomically(def.outboxPath, WriteOutbox(entries), &error);
    if (!written) {
        // Acknowledged lines stay in the file: after a restart they would go again, under the
        // same ids, which the collector can recognise.
        engine::Log::Warning("Collector: cannot rewrite the outbox " + def.outboxPath + ": " + error);
    }
}

bool Collector::WaitUntilEmpty(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    return emptied.wait_for(lock, timeout, [&] { return entries.empty(); });
}

std::size_t Collector::Pending() const {
    std::lock_guard lock(mutex);
    return entries.size();
}

void Collector::Run() {
    int failures = 0;
    const auto stop = [this] { return stopping.load(); };
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (entries.empty()) {
            emptied.notify_all();
            wake.wait(lock, [&] { return stopping || !entries.empty(); });
            continue;
        }
        const std::size_t count = std::min(entries.size(), def.batchLines);
        const std::string body = WriteOutbox(entries, 0, count);
        lock.unlock();
        std::string error;
        const int status = def.transport->Post(def.url, body, def.requestTimeout, stopping, error);
        lock.lock();
        if (IsSuccess(status)) {
            // New lines are only ever appended, so the batch is still the front of the list.
            entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count));
            Rewrite();
            failures = 0;
            continue;
        }
        if (stopping) break;
        ++failures;
        const std::chrono::milliseconds delay = BackoffDelay(failures);
        // A warning when the collector becomes unreachable; while it stays so, quieter lines.
        engine::Log::Write(failures == 1 ? engine::LogLevel::Warning : engine::LogLevel::Info,
                           "Collector: posting " + std::to_string(count) + " lines failed (" +
                               (status ? "HTTP " + std::to_string(status) : error) + "); next try in " +
                               std::to_string(delay.count() / 1000) + " s");
        def.clock->WaitFor(lock, wake, delay, stop);
    }
}

}  // namespace platform::analytics
