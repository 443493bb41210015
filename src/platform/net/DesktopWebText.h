#pragma once
#include <atomic>

#include "platform/net/WorkerThreads.h"
#include "vellum/common/WebTextRequest.h"
#include "vellum/common/WebTextService.h"

namespace platform::net {

/// The desktop's HTTP client: each GET runs on a worker thread of its own, through libcurl.
class DesktopWebText : public Vellum::IWebTextService {
public:
    DesktopWebText() = default;
    DesktopWebText(const DesktopWebText&) = delete;
    DesktopWebText& operator=(const DesktopWebText&) = delete;
    /// Cancels the downloads still running and waits for them; each still gets its answer.
    ~DesktopWebText() override;

    /// Only http and https are fetched, redirects included.
    void Get(const Vellum::WebTextRequest& request, Done done) override;

    /// One blocking GET (the worker's body). Ends early with an error when the request is
    /// cancelled or `closing` turns true, and as soon as the body (announced or arriving) is
    /// longer than the request's limit.
    static Vellum::WebTextResult Fetch(const Vellum::WebTextRequest& request, const std::atomic<bool>& closing);

private:
    std::atomic<bool> closing{false};
    WorkerThreads workers;
};

}  // namespace platform::net
