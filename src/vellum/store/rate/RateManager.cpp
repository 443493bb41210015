#include "vellum/store/rate/RateManager.h"

#include <atomic>

#include "engine/core/ProcessResets.h"

namespace Vellum::Store::Rate {
namespace {
std::atomic<int> requests{0};
const engine::ProcessReset requestsReset("RateManager requests", [] { RateManager::ResetForTesting(); });
}  // namespace

void RateManager::ShowRateDialog(bool) { ++requests; }
int RateManager::Requests() { return requests; }
void RateManager::ResetForTesting() { requests = 0; }

}  // namespace Vellum::Store::Rate
