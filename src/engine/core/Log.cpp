#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>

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
    std::FILE* file = nullptr;
    Log::Sink sink;
};

LogState& State() {
    static LogState state;
    return state;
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
    if (s.file) {
        std::fwrite(line.data(), 1, line.size(), s.file);
        // Flushed per line: the log is read after crashes, when buffered lines would be lost.
        std::fflush(s.file);
    }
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

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return;
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file && s.echo) {
        std::fprintf(stderr, "[error] cannot open log file %s\n", path.c_str());
    }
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
