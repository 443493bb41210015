/*
 * Runs a program as a child process and gathers what it leaves behind as text. The constructor
 * creates two temp files, forks, and points the child's output streams at them, so output can be
 * read while the child runs or after it ends. Wait and the destructor share reaped_, which records
 * whether the child has been collected. The free functions read folders and logs without needing a
 * process.
 */
#include "GameProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace apptest {

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, not an error.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string TempName(const char* what) {
    // mkstemp overwrites the six X's in place, so pattern ends up holding the real name.
    std::string pattern = (fs::temp_directory_path() / (std::string("pig-app-") + what + "-XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw std::runtime_error("mkstemp failed");
    ::close(fd);
    return pattern;
}

}  // namespace

GameProcess::GameProcess(const std::vector<std::string>& gameArgs, const std::vector<std::string>& unset,
                         const std::map<std::string, std::string>& set)
    : outFile_(TempName("out")), errFile_(TempName("err")) {
    std::vector<std::string> args{PIG_GAME_EXE};
    args.insert(args.end(), gameArgs.begin(), gameArgs.end());
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // Removal comes first, so a name in both unset and set ends up with the value from set.
        for (const auto& name : unset) ::unsetenv(name.c_str());
        for (const auto& [name, value] : set) ::setenv(name.c_str(), value.c_str(), 1);
        const int out = ::open(outFile_.c_str(), O_WRONLY | O_TRUNC);
        const int err = ::open(errFile_.c_str(), O_WRONLY | O_TRUNC);
        // _exit skips the exit handlers and stdio buffers copied from the parent. 126 means
        // redirection failed, 127 below that exec failed.
        if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0) ::_exit(126);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
}

GameProcess::~GameProcess() {
    // After a successful Wait the pid may belong to another process, so it must not be signalled
    // again.
    if (!reaped_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    fs::remove(outFile_, ec);
    fs::remove(errFile_, ec);
}

int GameProcess::Wait(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            reaped_ = true;
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            // For example, SIGTERM (15) gives 143.
            return 128 + WTERMSIG(status);
        }
        // Checked after the poll, so even a zero limit notices a child that has already ended.
        if (std::chrono::steady_clock::now() >= end) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            reaped_ = true;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void GameProcess::Signal(int signal) const { ::kill(pid_, signal); }

std::string GameProcess::Stdout() const { return ReadAll(outFile_); }
std::string GameProcess::Stderr() const { return ReadAll(errFile_); }

std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec)) out[fs::relative(it->path(), folder).string()] = ReadAll(it->path().string());
    }
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline adds no empty line: "a\n\nb\n" gives "a", "", "b".
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> LogLines(const std::string& dataFolder) {
    const fs::path log = fs::path(dataFolder) / "pigmentus.log";
    // Without a rotated file this starts as an empty list.
    std::vector<std::string> lines = Lines(ReadAll(log.string() + ".1"));
    for (std::string& line : Lines(ReadAll(log.string()))) lines.push_back(std::move(line));
    return lines;
}

}  // namespace apptest
