/*
 * Answers requests for an advertising id with one random UUID that is kept in a file and reused.
 * Request starts a thread that runs ReadOrMake, which tries the remembered value, then the file,
 * then a newly made identifier, and hands the result and an error text to the callback. One mutex
 * lets a single thread at a time do this lookup, so simultaneous first requests share the id once
 * it is kept. A second mutex guards the list of threads, which the destructor joins.
 */
#include "platform/device/DesktopAdvertisingIdentifier.h"

#include <cctype>
#include <filesystem>
#include <random>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace platform::device {

namespace {

std::uint64_t SystemRandom() {
    static std::mutex mutex;
    static std::random_device device;
    std::lock_guard lock(mutex);
    // Two draws of 32 bits fill the upper and the lower half of the result.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

}  // namespace

// In the initialisers `random` names the parameter, not the member, so the test looks at what the
// caller passed.
DesktopAdvertisingIdentifier::DesktopAdvertisingIdentifier(std::string dataFolder, Generator random)
    : path((std::filesystem::path(std::move(dataFolder)) / FileName).string()),
      random(random ? std::move(random) : Generator(SystemRandom)) {}

DesktopAdvertisingIdentifier::~DesktopAdvertisingIdentifier() {
    std::vector<std::thread> running;
    {
        std::lock_guard lock(workersMutex);
        running.swap(workers);
    }
    for (std::thread& worker : running) worker.join();
}

void DesktopAdvertisingIdentifier::Request(Answer answer) {
    std::lock_guard lock(workersMutex);
    workers.emplace_back([this, answer = std::move(answer)] {
        std::string error;
        const std::string id = ReadOrMake(error);
        if (answer) answer(id, error);
    });
}

bool DesktopAdvertisingIdentifier::IsIdentifier(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Dashes follow 8, 12, 16 and 20 digits; the dashes already written shift them to
        // positions 8, 13, 18 and 23. Capital letters are refused.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string DesktopAdvertisingIdentifier::NewIdentifier() {
    const std::uint64_t halves[2] = {random(), random()};
    static constexpr char digits[] = "0123456789abcdef";
    std::string id;
    for (int nibble = 0; nibble < 32; ++nibble) {
        if (nibble == 8 || nibble == 12 || nibble == 16 || nibble == 20) id += '-';
        // Digits are taken from the top down: nibble 0 shifts the first half by 60 and nibble 15
        // by 0, then nibble 16 starts the second half at 60 again.
        unsigned value = static_cast<unsigned>((halves[nibble / 16] >> (4 * (15 - nibble % 16))) & 0xF);
        if (nibble == 12) value = 4;                   // version 4: random
        // Keeps two random bits below a fixed 10, so this digit is 8, 9, a or b; a drawn 7 becomes
        // b.
        if (nibble == 16) value = 8 | (value & 0x3);  // the RFC 4122 variant
        id += digits[value];
    }
    return id;
}

std::string DesktopAdvertisingIdentifier::ReadOrMake(std::string& error) {
    std::lock_guard lock(mutex);
    // `known` is set only from a valid file or after a successful write, so a remembered
    // identifier has also been on disk.
    if (known) return *known;
    if (std::optional<std::string> stored = engine::ReadFile(path)) {
        // The file is written with a line break at its end, which would make the text 37
        // characters long and fail the check.
        std::string text = Trimmed(std::move(*stored));
        if (IsIdentifier(text)) return *(known = std::move(text));
        engine::Log::Warning("DesktopAdvertisingIdentifier: " + path + " holds no identifier; a new one replaces it");
    }
    std::string id = NewIdentifier();
    std::string writeError;
    if (!engine::WriteFileAtomically(path, id + "\n", &writeError)) {
        // Answered all the same, but not remembered: the next request tries to keep one again.
        error = "the advertising identifier could not be kept in " + path + ": " + writeError;
        return id;
    }
    return *(known = std::move(id));
}

}  // namespace platform::device
