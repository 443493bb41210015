#include "game/pacing/ABTester.h"

ABTester& ABTester::Instance() {
    static ABTester instance;
    return instance;
}
