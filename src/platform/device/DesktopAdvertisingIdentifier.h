#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "vellum/common/AdvertisingIdentifier.h"

namespace platform::device {

/// The desktop's advertising identifier: a random UUID made on the first request of an
/// installation and kept in the data folder, so every later run answers the same one. Each
/// request is answered from a thread of its own, as a device's identifier service answers.
class DesktopAdvertisingIdentifier : public Vellum::IAdvertisingIdentifier {
public:
    static constexpr std::string_view FileName = "advertising_id";
    /// 64 random bits per call; the identifier takes two.
    using Generator = std::function<std::uint64_t()>;

    /// `random`: none = the operating system's random device.
    explicit DesktopAdvertisingIdentifier(std::string dataFolder, Generator random = {});
    /// Waits for the answers still running.
    ~DesktopAdvertisingIdentifier() override;
    DesktopAdvertisingIdentifier(const DesktopAdvertisingIdentifier&) = delete;
    DesktopAdvertisingIdentifier& operator=(const DesktopAdvertisingIdentifier&) = delete;

    void Request(Answer answer) override;

    /// Whether text is a UUID as this service writes it (8-4-4-4-12 lower-case hexadecimal).
    static bool IsIdentifier(std::string_view text);

private:
    /// The kept identifier, made and kept first when there is none (or the file is damaged);
    /// error tells when it could not be kept, so a later run would answer another.
    std::string ReadOrMake(std::string& error);
    std::string NewIdentifier();

    const std::string path;
    Generator random;
    std::mutex mutex;  // guards known and the file: requests may run at once
    std::optional<std::string> known;
    std::mutex workersMutex;
    std::vector<std::thread> workers;
};

}  // namespace platform::device
