#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/Renderer.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class GameObject;

/// How an engine is made: where time, input and drawing come from, and the screen size.
/// The engine does not own the clock, input source or renderer.
struct EngineDef {
    Clock* clock = nullptr;        // required
    InputSource* input = nullptr;  // none: no input
    Renderer* renderer = nullptr;  // none: nothing drawn
    int screenWidth = 1080;        // pixels
    int screenHeight = 1920;
    bool testRun = false;  // a test's world: its scenes may be partial on purpose
};

/// The scene tree and its frame loop. One engine is current at a time (the static facades Time,
/// Input, Screen and SceneManager read it); creating one makes it current.
class Engine {
public:
    explicit Engine(const EngineDef& def);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine the static facades use, or nullptr.
    static Engine* Current();

    /// Runs one frame: input, fixed steps, Start and Update, routines, LateUpdate, render,
    /// end of frame (end-of-frame routines, deferred destruction, scene load).
    void RunFrame();
    /// When false, RunFrame skips drawing (a headless run that only needs the game state).
    void SetRenderingEnabled(bool enabled) { renderingEnabled_ = enabled; }
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
    void SetInputSource(InputSource* input) { input_ = input; }

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    InputState& input() { return inputState_; }
    Clock& clock() { return *clock_; }
    /// Real seconds since the engine started, read from the clock now.
    double RealtimeNow() const { return clock_->Now() - startClock_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height);
    /// The engine runs a test, whose scenes may leave parts out on purpose (what scenes of a game
    /// run must not do, and warn about).
    bool isTestRun() const { return testRun_; }
    int screenOrientation = 1;  // ScreenOrientation::Portrait
    /// The part of the screen free of notches and rounded corners (pixels, y up); empty = all of it.
    float safeArea[4] = {0, 0, 0, 0};

    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    std::vector<Scene*> loadedScenes();
    void RegisterScene(const std::string& name, std::function<void()> builder);
    bool IsSceneRegistered(const std::string& name) const { return builders_.count(name) != 0; }
    /// Loads the named scene at the end of this frame (unknown names: logged error, no change).
    void LoadScene(const std::string& name);
    /// Loads a scene now when the engine is idle (start-up, tests). Asked for while the engine is
    /// busy (during a frame, inside a scene builder), it warns and acts as LoadScene: the running
    /// pass still holds objects of the current scene, so they may go only at the frame's end.
    void LoadSceneImmediately(const std::string& name);

    /// Callbacks run after every LateUpdate of a frame, in the order added (frame hooks of
    /// services that are not scene objects). Returns an id for RemoveLateUpdateHook.
    int AddLateUpdateHook(std::function<void()> hook);
    void RemoveLateUpdateHook(int id);

    /// A per-engine service of type T, created on first use (e.g. the physics registry), so no
    /// engine state lives in globals.
    template <class T>
    T& Subsystem() {
        auto& slot = subsystems_[std::type_index(typeid(T))];
        if (!slot) slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(slot.get());
    }

    // Routine scheduling, used by Component.
    RoutineHandle StartRoutine(Component* host, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component* host);
    std::size_t activeRoutineCount() const;

    // Object bookkeeping, used by GameObject and Component.
    void RegisterComponent(Component* c);
    void QueueDestroy(GameObject* g);
    void QueueDestroy(Component* c);
    std::size_t componentCount() const { return components_.size(); }
    /// Moves a root object (and its hierarchy) into another loaded scene.
    void MoveRootToScene(GameObject* root, Scene& to);

private:
    struct RoutineEntry;
    class BusyScope;

    /// Whether a frame, a scene load or the engine's teardown is running.
    bool IsBusy() const { return busyDepth_ > 0; }

    void PollInput();
    void RunFixedSteps();
    void RunStartAndUpdate();
    void RunLateUpdate();
    void Render();
    void RunEndOfFrame();
    void ResumeRoutines(WaitKind phase);
    bool ResumeEntry(RoutineEntry& entry, WaitKind phase);
    void FlushDestroyed();
    void ApplySceneLoad();
    void DestroySceneObjects(Scene& scene);
    std::vector<Component*> LiveComponentsSnapshot() const;

    Clock* clock_;
    InputSource* input_;
    Renderer* renderer_;
    bool renderingEnabled_ = true;
    int screenWidth_, screenHeight_;
    bool testRun_;
    TimeState time_;
    InputState inputState_;
    std::vector<InputEvent> eventBuffer_;
    double startClock_ = 0.0;
    double lastClock_ = 0.0;
    double fixedAccumulator_ = 0.0;

    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::map<std::string, std::function<void()>> builders_;
    std::string pendingScene_;
    int busyDepth_ = 0;  // nested frames, scene loads and teardown now running

    std::vector<Component*> components_;  // creation order; pruned when destroyed
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> destroyComponentQueue_;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    std::uint64_t passCounter_ = 0;  // one per routine pass; a wait set in a pass resumes in a later one

    std::vector<std::pair<int, std::function<void()>>> lateHooks_;
    int nextHookId_ = 1;

    std::unordered_map<std::type_index, std::shared_ptr<void>> subsystems_;
    Engine* previous_;
};

}  // namespace engine
