#pragma once
#include <cstdint>

namespace engine {

/// Keeps SDL started for its lifetime: video and events for a window, nothing extra for a
/// headless surface. Sessions nest (SDL counts them).
class SdlSession {
public:
    enum class Mode {
        Headless,
        Windowed
    };
    /// Throws std::runtime_error when SDL does not start.
    explicit SdlSession(Mode mode);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

private:
    std::uint32_t flags_;
};

}  // namespace engine
