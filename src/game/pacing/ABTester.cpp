#include "game/pacing/ABTester.h"

#include "engine/core/ProcessResets.h"

ABTester& ABTester::Instance() {
    static ABTester instance;
    static const engine::ProcessReset reset("ABTester", [] { instance = ABTester{}; });
    return instance;
}
