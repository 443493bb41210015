#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace Vellum {

/// The most bytes a downloaded text may have unless the caller sets another limit (8 MiB).
inline constexpr std::size_t DefaultWebTextMaxBodyBytes = std::size_t{8} << 20;

/// One text download as the framework asks for it.
struct WebTextRequest {
    /// http or https; the framework refuses other schemes before asking the web service.
    std::string url;
    /// Seconds the whole download may take before it fails.
    double timeoutSeconds = 30.0;
    /// A body longer than this many bytes (announced or arriving) fails the download.
    std::size_t maxBodyBytes = DefaultWebTextMaxBodyBytes;
    /// Turns true when nobody waits for the answer any more; null: never.
    std::shared_ptr<const std::atomic<bool>> cancelled;
};

/// The outcome of a text download: the body on success, a readable error otherwise.
struct WebTextResult {
    bool ok = false;
    std::string text;
};

/// Whether the URL names http or https (any letter case).
bool IsHttpUrl(const std::string& url);

/// The error text of a URL that names neither http nor https.
std::string NotHttpUrlError(const std::string& url);

}  // namespace Vellum
