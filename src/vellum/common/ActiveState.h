#pragma once
#include <cstdint>

namespace Vellum {

/// Where an activation-based service's asynchronous start stands.
enum class ActiveState : std::int32_t {
    Idle = 0,
    Activating = 1,
    Activated = 2,
    Failed = 3
};

}  // namespace Vellum
