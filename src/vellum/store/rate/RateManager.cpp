#include "vellum/store/rate/RateManager.h"

#include <atomic>

namespace Vellum::Store::Rate {
namespace {
std::atomic<int> requests{0};
}  // namespace

void RateManager::ShowRateDialog(bool) { ++requests; }
int RateManager::Requests() { return requests; }
void RateManager::ResetForTesting() { requests = 0; }

}  // namespace Vellum::Store::Rate
