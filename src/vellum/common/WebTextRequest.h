#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Vellum {

/// The outcome of a text download: the body on success, a readable error otherwise.
struct WebTextResult {
    bool ok = false;
    std::string text;
};

/// The most bytes a downloaded text may have unless the caller sets another limit (8 MiB).
inline constexpr std::size_t DefaultWebTextMaxBodyBytes = std::size_t{8} << 20;

/// One blocking HTTP(S) GET of a text (run it on a worker thread). Only http and https are
/// allowed, redirects included; HTTP statuses of 400 and above are failures. Ends early with an
/// error when `cancelled` becomes true, and as soon as the body (announced or arriving) is longer
/// than maxBodyBytes.
WebTextResult FetchWebText(const std::string& url, double timeoutSeconds, const std::atomic<bool>& cancelled,
                           std::size_t maxBodyBytes = DefaultWebTextMaxBodyBytes);

/// Whether the URL names http or https (any letter case).
bool IsHttpUrl(const std::string& url);

}  // namespace Vellum
