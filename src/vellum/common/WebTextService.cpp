/*
 * Reports failure before Get returns; an empty callback is skipped.
 */
#include "vellum/common/WebTextService.h"

namespace Vellum {

void OfflineWebText::Get(const WebTextRequest& request, Done done) {
    if (done) done({false, "no network: nothing can download " + request.url});
}

}  // namespace Vellum
