#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Severity of a log line; lines below the filter level are dropped.
enum class LogLevel {
    Debug = 0,
    Info = 1,
    Warning = 2,
    Error = 3,
    None = 4
};

/// The platform log: stderr plus an optional log file, with a level filter and an optional sink
/// that tests use to capture lines. Thread-safe: simulated SDKs log from worker threads.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message);
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    /// Lines below this level are dropped (default Info).
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    /// Size at which the log file is rotated by default, bytes.
    static constexpr std::size_t DefaultRotateBytes = std::size_t{4} << 20;
    /// Appends every line to this file as well; empty path closes it. Only a regular file is used
    /// (never through a symbolic link, never blocking on a FIFO): anything else means no log file
    /// and one line on stderr. A new file gets 0666 under the umask. When a line would take the
    /// file past rotateAtBytes, it becomes "<path>.1" (replacing the older one) and a new file
    /// is started.
    static void SetFile(const std::string& path, std::size_t rotateAtBytes = DefaultRotateBytes);
    /// Whether lines also go to stderr (default true; quiet tests switch it off).
    static void SetEcho(bool echo);
    /// With true, stderr and the file get each line from a thread of the log's own, in order, so
    /// a line costs the caller a copy and no write; an Error line is written before the call
    /// returns, with everything queued before it. Off (the default) writes on the calling thread.
    /// A game turns it on once at start; a forked child writes on its calling thread again.
    static void SetWriteOnThread(bool onThread);
    /// Returns once every line given before the call is on stderr and in the file.
    static void Flush();
    /// Receives every line that passes the filter; empty function removes it.
    static void SetSink(Sink sink);
};

/// Captures log lines for the lifetime of the object (tests); restores the previous sink after.
class LogCapture {
public:
    /// While capturing, only lines below echoBelow still reach stderr (when echo is on); the
    /// default lets every line through, LogLevel::Debug silences them all.
    explicit LogCapture(LogLevel echoBelow = LogLevel::None);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> Lines() const;
    /// How many captured lines are at this level or above.
    int CountAtLeast(LogLevel level) const;
    /// Whether any captured line contains the text.
    bool Contains(std::string_view text) const;
    void Clear();

private:
    struct State;
    State* state_;
};

}  // namespace engine
