/*
 * Hands out one shared ABTester, built on the first Instance call.
 */
#include "game/placeholders/ABTester.h"

namespace placeholder {

ABTester& ABTester::Instance() {
    static ABTester instance;
    return instance;
}

}  // namespace placeholder
