#pragma once
#include <functional>

#include "vellum/common/PlatformService.h"
#include "vellum/common/WebTextRequest.h"

namespace Vellum {

/// The platform's HTTP client: downloads texts for the framework.
class IWebTextService {
public:
    /// Receives the outcome of one download.
    using Done = std::function<void(WebTextResult)>;

    virtual ~IWebTextService() = default;
    /// Starts one GET of request.url and returns. `done` runs exactly once with the outcome, on any
    /// thread, possibly before Get returns. Redirects to http or https are followed; HTTP statuses
    /// of 400 and above, the time-out, a body over the limit and cancellation are failures.
    virtual void Get(const WebTextRequest& request, Done done) = 0;
};

/// The web while no service is installed: every download fails at once, as on a device offline.
class OfflineWebText : public IWebTextService {
public:
    void Get(const WebTextRequest& request, Done done) override;
};

/// Where the framework's downloads go.
using WebTextService = PlatformService<IWebTextService, OfflineWebText>;

}  // namespace Vellum
