#pragma once
#include <functional>
#include <string>

#include "vellum/common/PlatformService.h"

namespace Vellum {

/// The platform's advertising identifier of this installation, which it gives asynchronously.
class IAdvertisingIdentifier {
public:
    /// (identifier, error): the identifier ("" when the platform has none) and an error text ("" when
    /// it answered without one).
    using Answer = std::function<void(const std::string& id, const std::string& error)>;
    virtual ~IAdvertisingIdentifier() = default;
    /// Asks for the identifier; answer runs exactly once, on whichever thread the platform answers.
    virtual void Request(Answer answer) = 0;
};

/// The identifier while no platform service is installed: none, answered at once.
class NoAdvertisingIdentifier : public IAdvertisingIdentifier {
public:
    void Request(Answer answer) override;
};

/// Where the framework asks for the advertising identifier.
using AdvertisingIdentifier = PlatformService<IAdvertisingIdentifier, NoAdvertisingIdentifier>;

}  // namespace Vellum
