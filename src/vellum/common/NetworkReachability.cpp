/*
 * Keeps every caller offline for as long as the fallback answers.
 */
#include "vellum/common/NetworkReachability.h"

namespace Vellum {

bool NoNetworkReachability::IsInternetReachable() { return false; }

}  // namespace Vellum
