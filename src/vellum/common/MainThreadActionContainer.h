#pragma once
#include <functional>

#include "engine/core/Routine.h"
#include "vellum/common/ActionContainer.h"
#include "vellum/common/SingletonBehaviour.h"

namespace Vellum {

/// Runs actions handed over from any thread on the main thread, at the next Update, LateUpdate
/// or fixed step. The queues belong to the process, not to the component, so adding never touches
/// the scene from another thread and nothing queued is lost while no container exists: the next
/// container (made by Instance() on the main thread) runs it. Once a container has been made on
/// an engine, every scene of that engine gets one: when a scene load took it away, the next late
/// update makes a new one.
class MainThreadActionContainer : public SingletonBehaviour<MainThreadActionContainer> {
public:
    static constexpr std::string_view TypeName = "MainThreadActionContainer";
    using Action = std::function<void()>;

    /// Whether the caller is the thread that set the container up; false everywhere before that.
    static bool IsInMainThread();

    /// From any thread. With invokesIfInMainThread on the main thread the action runs before the
    /// call returns; otherwise it waits for the next per-frame update.
    static void AddActionOnUpdate(Action action, bool invokesIfInMainThread = false);
    /// The routine starts on the container: at once (on the main thread, when asked), otherwise at
    /// the next per-frame update.
    static void AddActionOnUpdate(engine::Routine routine, bool invokesIfInMainThread = false);
    static void AddActionOnLateUpdate(Action action, bool invokesIfInMainThread = false);
    static void AddActionOnLateUpdate(engine::Routine routine, bool invokesIfInMainThread = false);
    static void AddActionOnFixedUpdate(Action action, bool invokesIfInMainThread = false);
    static void AddActionOnFixedUpdate(engine::Routine routine, bool invokesIfInMainThread = false);

    /// Forgets the main thread and drops every queued action, as the process resets
    /// (engine::ProcessResets) do.
    static void ResetForTesting();

    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

protected:
    void AwakeValidly() override;

private:
    static ActionContainer& OnUpdateQueue();
    static ActionContainer& OnLateUpdateQueue();
    static ActionContainer& OnFixedUpdateQueue();
    static void Add(ActionContainer& queue, Action action, bool invokesIfInMainThread);
    static void Add(ActionContainer& queue, engine::Routine routine, bool invokesIfInMainThread);
    /// Main thread: has the current engine bring a container back whenever none is held.
    static void KeepOneOnTheCurrentEngine();
    /// Only the held instance drains, so a duplicate waiting for its destruction runs nothing.
    bool IsTheInstance() const;
};

}  // namespace Vellum
