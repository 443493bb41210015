#include "platform/analytics/JsonLinesWriter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace platform::analytics {

JsonLinesWriter::JsonLinesWriter(std::string folder, LineListener listener)
    : folder(std::move(folder)), listener(std::move(listener)), thread([this] { Run(); }) {}

JsonLinesWriter::~JsonLinesWriter() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
    for (auto& [name, file] : files)
        if (file.fd >= 0) ::close(file.fd);
}

bool JsonLinesWriter::IsServiceName(std::string_view service) {
    if (service.empty() || service.size() > 32) return false;
    for (char c : service)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
    return true;
}

void JsonLinesWriter::Add(std::string_view service, RecordItem item) {
    if (!IsServiceName(service)) {
        engine::Log::Warning("JsonLinesWriter: refused the service name '" + std::string(service) + "'");
        return;
    }
    bool wasEmpty = false;
    {
        std::lock_guard lock(mutex);
        wasEmpty = queue.empty();
        queue.push_back({std::string(service), std::move(item)});
        ++added;
    }
    // Only an empty queue can have the thread asleep: waking it costs the caller a system call,
    // so the items of one burst share one wake-up.
    if (wasEmpty) wake.notify_one();
}

void JsonLinesWriter::Flush() {
    std::unique_lock lock(mutex);
    const std::uint64_t target = added;
    if (done >= target) return;
    ++flushing;
    wake.notify_one();
    written.wait(lock, [&] { return done >= target; });
    --flushing;
}

void JsonLinesWriter::Run() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [&] { return stopping || !queue.empty(); });
        if (queue.empty()) return;  // stopping, and everything is written
        // The rest of the burst joins this batch: one wake-up and one pass for all of it.
        wake.wait_for(lock, Linger, [&] { return stopping || flushing > 0; });
        std::deque<Queued> batch;
        batch.swap(queue);
        lock.unlock();
        for (Queued& queued : batch) {
            const std::string line = ToJsonLine(queued.item);
            Write(queued.service, line);
            if (listener) listener(queued.service, line);
        }
        lock.lock();
        done += batch.size();
        written.notify_all();
    }
}

void JsonLinesWriter::Write(const std::string& service, const std::string& line) {
    File& file = files[service];
    const std::string path = folder + "/" + service + ".jsonl";
    auto fail = [&](const std::string& what) {
        // Logged once: a full disk would otherwise log once per event. The next line tries again.
        if (!file.warned)
            engine::Log::Warning("JsonLinesWriter: cannot " + what + " " + path + ": " + std::strerror(errno));
        file.warned = true;
        if (file.fd >= 0) ::close(file.fd);
        file.fd = -1;
    };
    if (file.fd < 0) {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        file.fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
        if (file.fd < 0) return fail("open");
        struct stat info {};
        if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            errno = EINVAL;
            return fail("append to the non-regular file");
        }
    }
    std::string whole = line;
    whole += '\n';
    // One write of the whole line: with O_APPEND the kernel places it at the end in one piece.
    const ssize_t n = ::write(file.fd, whole.data(), whole.size());
    if (n != static_cast<ssize_t>(whole.size())) {
        if (n >= 0) errno = ENOSPC;
        return fail("append to");
    }
    file.warned = false;
}

}  // namespace platform::analytics
