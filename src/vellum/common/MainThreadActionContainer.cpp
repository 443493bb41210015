#include "vellum/common/MainThreadActionContainer.h"

#include <atomic>
#include <memory>
#include <thread>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/ProcessResets.h"

namespace Vellum {
namespace {

// No thread has the default id, so nothing counts as main before the container is set up.
std::atomic<std::thread::id> mainThreadId{};
const engine::ProcessReset mainThreadReset("MainThreadActionContainer main thread",
                                           [] { mainThreadId.store(std::thread::id()); });

// Per engine: whether its late updates already bring a container back. Dies with the engine, so
// a later engine (a test world) starts unhooked.
struct ContainerKeeper {
    bool hooked = false;
};

}  // namespace

bool MainThreadActionContainer::IsInMainThread() {
    const std::thread::id main = mainThreadId.load();
    return main != std::thread::id() && main == std::this_thread::get_id();
}

ActionContainer& MainThreadActionContainer::OnUpdateQueue() {
    static ActionContainer queue;
    static const engine::ProcessReset reset("MainThreadActionContainer.OnUpdateQueue", [] { queue.Clear(); });
    return queue;
}
ActionContainer& MainThreadActionContainer::OnLateUpdateQueue() {
    static ActionContainer queue;
    static const engine::ProcessReset reset("MainThreadActionContainer.OnLateUpdateQueue", [] { queue.Clear(); });
    return queue;
}
ActionContainer& MainThreadActionContainer::OnFixedUpdateQueue() {
    static ActionContainer queue;
    static const engine::ProcessReset reset("MainThreadActionContainer.OnFixedUpdateQueue", [] { queue.Clear(); });
    return queue;
}

void MainThreadActionContainer::Add(ActionContainer& queue, Action action, bool invokesIfInMainThread) {
    if (!action) return;
    if (invokesIfInMainThread && IsInMainThread()) {
        action();
        return;
    }
    queue.Add(std::move(action));
}

void MainThreadActionContainer::Add(ActionContainer& queue, engine::Routine routine, bool invokesIfInMainThread) {
    if (!routine.valid()) return;
    // std::function must be copyable; the routine is not, so the action owns it through a pointer.
    auto owned = std::make_shared<engine::Routine>(std::move(routine));
    Add(
        queue,
        [owned] {
            if (auto* host = Instance()) host->StartRoutine(std::move(*owned));
        },
        invokesIfInMainThread);
}

void MainThreadActionContainer::AddActionOnUpdate(Action action, bool invokesIfInMainThread) {
    Add(OnUpdateQueue(), std::move(action), invokesIfInMainThread);
}
void MainThreadActionContainer::AddActionOnUpdate(engine::Routine routine, bool invokesIfInMainThread) {
    Add(OnUpdateQueue(), std::move(routine), invokesIfInMainThread);
}
void MainThreadActionContainer::AddActionOnLateUpdate(Action action, bool invokesIfInMainThread) {
    Add(OnLateUpdateQueue(), std::move(action), invokesIfInMainThread);
}
void MainThreadActionContainer::AddActionOnLateUpdate(engine::Routine routine, bool invokesIfInMainThread) {
    Add(OnLateUpdateQueue(), std::move(routine), invokesIfInMainThread);
}
void MainThreadActionContainer::AddActionOnFixedUpdate(Action action, bool invokesIfInMainThread) {
    Add(OnFixedUpdateQueue(), std::move(action), invokesIfInMainThread);
}
void MainThreadActionContainer::AddActionOnFixedUpdate(engine::Routine routine, bool invokesIfInMainThread) {
    Add(OnFixedUpdateQueue(), std::move(routine), invokesIfInMainThread);
}

void MainThreadActionContainer::ResetForTesting() {
    mainThreadId.store(std::thread::id());
    OnUpdateQueue().Clear();
    OnLateUpdateQueue().Clear();
    OnFixedUpdateQueue().Clear();
}

void MainThreadActionContainer::AwakeValidly() {
    mainThreadId.store(std::this_thread::get_id());
    KeepOneOnTheCurrentEngine();
}

void MainThreadActionContainer::KeepOneOnTheCurrentEngine() {
    engine::Engine* current = engine::Engine::Current();
    if (!current) return;
    ContainerKeeper& keeper = current->Subsystem<ContainerKeeper>();
    if (keeper.hooked) return;
    keeper.hooked = true;
    // Workers cannot make scene objects, and a scene load destroys the container with the scene;
    // without this, work they queue after a reload would wait for a main-thread Instance() call
    // that may never come.
    current->AddLateUpdateHook([] {
        if (!IsInstantiated()) Instance();
    });
}

bool MainThreadActionContainer::IsTheInstance() const { return IsInstantiated() && Instance() == this; }

void MainThreadActionContainer::Update() {
    if (IsTheInstance()) OnUpdateQueue().Invoke();
}
void MainThreadActionContainer::LateUpdate() {
    if (IsTheInstance()) OnLateUpdateQueue().Invoke();
}
void MainThreadActionContainer::FixedUpdate() {
    if (IsTheInstance()) OnFixedUpdateQueue().Invoke();
}

}  // namespace Vellum
