#pragma once
#include <atomic>
#include <chrono>
#include <string>

namespace platform::analytics {

/// How the collector's batches travel: one blocking POST per call.
class CollectorTransport {
public:
    virtual ~CollectorTransport() = default;
    /// Posts `body` (JSON lines) to `url`; the HTTP status, or 0 when no answer came (refused,
    /// timed out, stopped). `error` says why for the log. Returns early once `stop` turns true.
    virtual int Post(const std::string& url, const std::string& body, std::chrono::milliseconds timeout,
                     const std::atomic<bool>& stop, std::string& error) = 0;
};

/// The desktop's transport: libcurl, http and https only, no redirects (a batch is not re-posted
/// elsewhere on a server's say).
class CurlCollectorTransport : public CollectorTransport {
public:
    int Post(const std::string& url, const std::string& body, std::chrono::milliseconds timeout,
             const std::atomic<bool>& stop, std::string& error) override;
};

}  // namespace platform::analytics
