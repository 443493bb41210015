#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::None: break;
    }
    return "none";
}

// A line on its way to stderr and the file, with whether it goes to stderr.
struct PendingLine {
    std::string text;
    bool echo = false;
};

// The facade's one shared state. Recursive so a sink that itself logs does not deadlock; the sink
// is called under the lock so a LogCapture cannot be destroyed while a worker thread is inside it.
struct LogState {
    std::recursive_mutex mutex;
    LogLevel level = LogLevel::Info;
    std::atomic<bool> echo = true;  // also read by a failing rotation on the writer thread
    LogLevel echoBelow = LogLevel::None;  // narrowed by a live LogCapture
    Log::Sink sink;

    // The writes. io guards the file and is taken alone by whoever writes (the writer thread, or
    // the caller when there is none), so a caller queueing a line never waits for a disk.
    std::mutex io;
    // The log file: a regular file opened for appending, its size so far, where it rotates.
    int fd = -1;
    std::string path;
    std::size_t size = 0;
    std::size_t rotateAt = Log::DefaultRotateBytes;

    // The writer thread, when the game asked for one; guarded by mutex. Only the process that
    // started it uses it: a forked child has no such thread.
    std::thread* writer = nullptr;  // never destroyed in a child, joined at exit in the owner
    pid_t writerOwner = 0;
    std::vector<PendingLine> pending;
    std::uint64_t queued = 0;
    std::uint64_t written = 0;
    bool stopping = false;
    int waiting = 0;  // callers waiting for the writer
    std::condition_variable_any wake;
    std::condition_variable_any done;
};

LogState& State() {
    static LogState state;
    return state;
}

// Opens path for appending, only when it is a regular file: never follows a symlink (the log must
// not write outside the data folder) and never blocks (a FIFO there must not hang the game). On
// failure returns -1 and says why in `why`.
int OpenLogFile(const std::string& path, std::size_t& size, std::string& why) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int err = errno;
        why = err == ELOOP ? "it is a symbolic link" : err == ENXIO ? "it is not a regular file" : std::strerror(err);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "it is not a regular file";
        return -1;
    }
    size = static_cast<std::size_t>(st.st_size);
    return fd;
}

void CloseLogFile(LogState& s) {
    if (s.fd >= 0) ::close(s.fd);
    s.fd = -1;
    s.size = 0;
}

// Called with the lock held. Echo off (quiet tests) silences this too.
void SayNoLogFile(const LogState& s, const std::string& path, const std::string& why) {
    if (!s.echo) return;
    const std::string line = "[error] no log file: cannot use " + path + ": " + why + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// The current file becomes "<path>.1" (replacing the older one) and a fresh file takes its place.
void Rotate(LogState& s) {
    if (::rename(s.path.c_str(), (s.path + ".1").c_str()) != 0) {
        // Cannot keep the older lines: dropping them still keeps the log bounded.
        if (::ftruncate(s.fd, 0) == 0) s.size = 0;
        return;
    }
    CloseLogFile(s);
    std::string why;
    s.fd = OpenLogFile(s.path, s.size, why);
    if (s.fd < 0) SayNoLogFile(s, s.path, why);
}

void WriteToFile(LogState& s, const std::string& line) {
    if (s.fd < 0) return;
    if (s.size > 0 && s.size + line.size() > s.rotateAt) Rotate(s);
    if (s.fd < 0) return;
    // One write per line, unbuffered: the log is read after crashes, when buffered lines would be
    // lost. A full disk loses lines, never the game.
    const ssize_t n = ::write(s.fd, line.data(), line.size());
    if (n > 0) s.size += static_cast<std::size_t>(n);
}

}  // namespace

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

namespace {

// Called with io held.
void WriteOut(LogState& s, const PendingLine& line) {
    if (line.echo) std::fwrite(line.text.data(), 1, line.text.size(), stderr);
    WriteToFile(s, line.text);
}

bool HasWriter(const LogState& s) { return s.writer && s.writerOwner == ::getpid(); }

// How deep the calling thread is in Write: a sink that logs must not wait for the writer while
// the outer call still holds the lock the writer needs.
thread_local int writeDepth = 0;

void RunWriter(LogState& s) {
    std::unique_lock lock(s.mutex);
    while (true) {
        s.wake.wait(lock, [&] { return s.stopping || !s.pending.empty(); });
        if (s.pending.empty()) return;  // stopping, and everything is written
        // The rest of the burst joins this batch: one wake-up and one pass for all of it.
        s.wake.wait_for(lock, std::chrono::milliseconds(5), [&] { return s.stopping || s.waiting > 0; });
        std::vector<PendingLine> batch;
        batch.swap(s.pending);
        lock.unlock();
        {
            std::lock_guard io(s.io);
            for (const PendingLine& line : batch) WriteOut(s, line);
        }
        lock.lock();
        s.written += batch.size();
        s.done.notify_all();
    }
}

// Called with mutex held (once): waits until the writer has written everything queued so far.
void WaitWritten(LogState& s, std::unique_lock<std::recursive_mutex>& lock) {
    if (!HasWriter(s)) return;
    const std::uint64_t target = s.queued;
    if (s.written >= target) return;
    ++s.waiting;
    s.wake.notify_all();
    s.done.wait(lock, [&] { return s.written >= target; });
    --s.waiting;
}

void StopWriter() {
    LogState& s = State();
    std::thread* writer = nullptr;
    {
        std::lock_guard lock(s.mutex);
        if (!HasWriter(s)) return;
        // From here callers write themselves; the thread writes what was queued before, and ends.
        writer = std::exchange(s.writer, nullptr);
        s.stopping = true;
    }
    s.wake.notify_all();
    writer->join();
    delete writer;
    std::lock_guard lock(s.mutex);
    s.stopping = false;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    if (level == LogLevel::None) return;
    LogState& s = State();
    std::unique_lock lock(s.mutex);
    if (level < s.level) return;
    PendingLine line;
    line.text.reserve(message.size() + 12);
    line.text += '[';
    line.text += LevelName(level);
    line.text += "] ";
    line.text += message;
    line.text += '\n';
    line.echo = s.echo && level < s.echoBelow;
    if (s.sink) {
        ++writeDepth;
        s.sink(level, message);
        --writeDepth;
    }
    if (HasWriter(s)) {
        // Only an empty queue can have the thread asleep: the lines of one burst share one wake-up.
        if (s.pending.empty()) s.wake.notify_one();
        s.pending.push_back(std::move(line));
        ++s.queued;
        // An error may come just before the end of the process: it is on disk when the call returns.
        if (level >= LogLevel::Error && writeDepth == 0) WaitWritten(s, lock);
        return;
    }
    std::lock_guard io(s.io);
    WriteOut(s, line);
}

void Log::SetWriteOnThread(bool onThread) {
    if (!onThread) {
        StopWriter();
        return;
    }
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (HasWriter(s)) return;
    // A child's copy of its parent's thread pointer names no thread here: left alone, never joined.
    s.pending.clear();
    s.queued = s.written = 0;
    s.writerOwner = ::getpid();
    s.writer = new std::thread([&s] { RunWriter(s); });
    static const bool stopAtExit = [] { return std::atexit(StopWriter) == 0; }();
    (void)stopAtExit;
}

void Log::Flush() {
    LogState& s = State();
    std::unique_lock lock(s.mutex);
    WaitWritten(s, lock);
}

void Log::SetLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.level = level;
}

LogLevel Log::Level() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.level;
}

void Log::SetFile(const std::string& path, std::size_t rotateAtBytes) {
    LogState& s = State();
    std::unique_lock lock(s.mutex);
    // The lines given so far belong to the file they were given for.
    WaitWritten(s, lock);
    std::lock_guard io(s.io);
    CloseLogFile(s);
    s.path = path;
    s.rotateAt = rotateAtBytes;
    if (path.empty()) return;
    std::string why;
    s.fd = OpenLogFile(path, s.size, why);
    if (s.fd < 0) SayNoLogFile(s, path, why);
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Log::SetSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<Line> lines;
    Log::Sink previousSink;
    LogLevel previousEchoBelow = LogLevel::None;
};

LogCapture::LogCapture(LogLevel echoBelow) : state_(new State) {
    LogState& s = engine::State();
    std::lock_guard lock(s.mutex);
    state_->previousSink = std::move(s.sink);
    state_->previousEchoBelow = s.echoBelow;
    s.echoBelow = std::min(echoBelow, s.echoBelow);
    State* captured = state_;
    s.sink = [captured](LogLevel level, std::string_view text) {
        std::lock_guard l(captured->mutex);
        captured->lines.push_back(Line{level, std::string(text)});
    };
}

LogCapture::~LogCapture() {
    {
        LogState& s = engine::State();
        std::lock_guard lock(s.mutex);
        s.sink = std::move(state_->previousSink);
        s.echoBelow = state_->previousEchoBelow;
    }
    delete state_;
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard l(state_->mutex);
    return state_->lines;
}

int LogCapture::CountAtLeast(LogLevel level) const {
    std::lock_guard l(state_->mutex);
    return static_cast<int>(std::count_if(state_->lines.begin(), state_->lines.end(),
                                          [level](const Line& line) { return line.level >= level; }));
}

bool LogCapture::Contains(std::string_view text) const {
    std::lock_guard l(state_->mutex);
    return std::any_of(state_->lines.begin(), state_->lines.end(),
                       [text](const Line& line) { return line.text.find(text) != std::string::npos; });
}

void LogCapture::Clear() {
    std::lock_guard l(state_->mutex);
    state_->lines.clear();
}

}  // namespace engine
