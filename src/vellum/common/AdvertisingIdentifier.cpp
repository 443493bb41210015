/*
 * The fallback source answers inside Request itself, with two empty strings.
 */
#include "vellum/common/AdvertisingIdentifier.h"

namespace Vellum {

void NoAdvertisingIdentifier::Request(Answer answer) {
    if (answer) answer("", "");
}

}  // namespace Vellum
