#include "engine/core/FramePacer.h"

#include <utility>

#include "engine/core/Clock.h"

namespace engine {

FramePacer::FramePacer(Clock& clock, std::function<void(double)> sleep) : clock_(clock), sleep_(std::move(sleep)) {}

double FramePacer::EndFrame(int targetFrameRate) {
    const double now = clock_.Now();
    if (targetFrameRate <= 0) {
        slotStart_ = -1.0;
        return 0.0;
    }
    const double next = slotStart_ + 1.0 / static_cast<double>(targetFrameRate);
    // The first paced frame, or one that overran its slot: the next starts at once and the
    // schedule counts from it.
    if (slotStart_ < 0.0 || now >= next) {
        slotStart_ = now;
        return 0.0;
    }
    slotStart_ = next;
    sleep_(next - now);
    return next - now;
}

}  // namespace engine
