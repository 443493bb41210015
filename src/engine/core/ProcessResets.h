#pragma once
#include <functional>
#include <string>

namespace engine {

/// The one list of process-wide state and how to put each piece back as a fresh process has it.
/// Every static that keeps state registers its own reset where it is made, so none can be left
/// out of a hand-kept list; tests run them all between cases (engine::testing::World does, when
/// it is made and when it goes). Registering is safe from any thread.
class ProcessResets {
public:
    /// Adds a reset for the rest of the process; the name says which state it is in diagnostics.
    static void Register(std::string name, std::function<void()> reset);
    /// Runs every reset on the caller's thread, the newest registration first, as statics are
    /// destroyed at exit: what was made later, and may refer to what was made before it, goes
    /// first. A reset registered meanwhile runs from the next call. One that throws is logged
    /// by name and the others still run.
    static void RunAll();
};

/// Registers a reset when constructed. Declared as a static right beside the static it puts
/// back, it registers exactly once, when that static is first made:
///
///     static Table table;
///     static const engine::ProcessReset tableReset("Stars table", [] { table.clear(); });
class ProcessReset {
public:
    ProcessReset(std::string name, std::function<void()> reset);
};

}  // namespace engine
