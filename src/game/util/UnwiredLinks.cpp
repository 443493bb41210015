/*
 * Gathers the names of the unwired slots into one comma-separated warning, and stays silent in a
 * test run or when the list ends up empty.
 */
#include "game/util/UnwiredLinks.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

// With no current engine the test-run check is passed over, so the warning can still be logged.
void WarnUnwiredLinks(std::string_view component, std::initializer_list<LinkSlot> slots) {
    if (const engine::Engine* engine = engine::Engine::Current(); engine && engine->isTestRun()) return;
    std::string empty;
    for (const LinkSlot& slot : slots) {
        if (slot.wired) continue;
        if (!empty.empty()) empty += ", ";
        empty += slot.name;
    }
    if (empty.empty()) return;
    engine::Log::Warning(std::string(component) + ": not wired, so these calls do nothing: " + empty);
}
