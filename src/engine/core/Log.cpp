#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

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

// The facade's one shared state. Recursive so a sink that itself logs does not deadlock; the sink
// is called under the lock so a LogCapture cannot be destroyed while a worker thread is inside it.
struct LogState {
    std::recursive_mutex mutex;
    LogLevel level = LogLevel::Info;
    bool echo = true;
    LogLevel echoBelow = LogLevel::None;  // narrowed by a live LogCapture
    // The log file: a regular file opened for appending, its size so far, where it rotates.
    int fd = -1;
    std::string path;
    std::size_t size = 0;
    std::size_t rotateAt = Log::DefaultRotateBytes;
    Log::Sink sink;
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

void Log::Write(LogLevel level, std::string_view message) {
    if (level == LogLevel::None) return;
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (level < s.level) return;
    std::string line;
    line.reserve(message.size() + 12);
    line += '[';
    line += LevelName(level);
    line += "] ";
    line += message;
    line += '\n';
    if (s.echo && level < s.echoBelow) {
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    WriteToFile(s, line);
    if (s.sink) s.sink(level, message);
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
    std::lock_guard lock(s.mutex);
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
