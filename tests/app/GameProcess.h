#pragma once
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <sys/types.h>

namespace apptest {

/// The built `pigmentus` started as a child process with chosen arguments and environment; its
/// stdout and stderr go to files. Killed on destruction if still running.
class GameProcess {
public:
    /// Runs pigmentus with args, in the inherited environment less the variables in unset and
    /// with those in set.
    explicit GameProcess(const std::vector<std::string>& args, const std::vector<std::string>& unset = {},
                         const std::map<std::string, std::string>& set = {});
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t pid() const { return pid_; }
    /// Waits for the exit up to `limit`; returns the exit status, or -1 if it did not exit in time
    /// (it is then killed), or 128 + signal when a signal ended it.
    int Wait(std::chrono::milliseconds limit);
    /// Sends a signal (SIGSTOP, SIGCONT, SIGKILL, ...).
    void Signal(int signal) const;
    std::string Stdout() const;
    std::string Stderr() const;

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    std::string outFile_, errFile_;
};

/// Every regular file under folder (relative name -> bytes): two equal snapshots mean nothing
/// was written, created or removed.
std::map<std::string, std::string> Snapshot(const std::string& folder);

/// The lines of a text.
std::vector<std::string> Lines(const std::string& text);

/// The lines of the game's log in a data folder, oldest first: the rotated "pigmentus.log.1"
/// (when the log rolled over) and then "pigmentus.log".
std::vector<std::string> LogLines(const std::string& dataFolder);

}  // namespace apptest
