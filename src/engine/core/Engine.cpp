/*
 * Drives a world of scene objects frame by frame: it reads clock and input, runs fixed steps and
 * component hooks, resumes coroutines, draws, then frees what was destroyed and swaps scenes. The
 * scene tree owns objects and components, while the engine keeps raw pointers to them that
 * FlushDestroyed drops before the owners free anything. Destruction and scene loads asked for
 * during a frame are queued and settled in RunEndOfFrame, and busyDepth_ tells
 * LoadSceneImmediately whether it has to wait for that. Frame and pass counters decide when a
 * waiting routine may continue.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/image/DecodedImages.h"

namespace engine {

namespace {
Engine* g_current = nullptr;  // the engine the static facades read; set by the newest engine
}

/// A started routine: the outermost coroutine, its host, and when it last began waiting.
struct Engine::RoutineEntry {
    std::uint64_t id = 0;
    Ref<Component> host;
    // Compared by address and not dereferenced, so StopRoutinesOf can match an entry even when
    // host yields null.
    const Component* hostKey = nullptr;
    Routine::Handle top;
    int waitFrame = 0;
    std::uint64_t waitPass = 0;
    // True while the coroutine is on the call stack. Its frames must not be destroyed then, so a
    // stop only sets finished and the code that resumed it frees the chain.
    bool running = false;
    bool finished = false;
};

/// Marks the engine busy for its lifetime (nests).
class Engine::BusyScope {
public:
    explicit BusyScope(Engine& engine) : engine_(engine) { ++engine_.busyDepth_; }
    ~BusyScope() { --engine_.busyDepth_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Engine& engine_;
};

namespace {
// The chain of nested routines from the outermost to the one actually waiting.
void Chain(Routine::Handle top, std::vector<Routine::Handle>& out) {
    out.clear();
    for (Routine::Handle h = top; h; h = h.promise().child) out.push_back(h);
}

// Gathers the handles before destroying any, since each link to a child lives in the promise of
// its parent's frame. The innermost goes first, so a nested routine's locals end while the outer
// frames they may refer to still exist.
void DestroyChain(Routine::Handle top) {
    std::vector<Routine::Handle> chain;
    Chain(top, chain);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}
}  // namespace

Engine::Engine(const EngineDef& def)
    : clock_(def.clock),
      input_(def.input),
      renderer_(def.renderer),
      screenWidth_(def.screenWidth),
      screenHeight_(def.screenHeight),
      testRun_(def.testRun),
      activeScene_(std::make_unique<Scene>("Untitled")),
      persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad")),
      previous_(g_current) {
    // previous_ has already taken the old value in the initialiser list, so the destructor can
    // make that engine current again.
    g_current = this;
    startClock_ = lastClock_ = clock_ ? clock_->Now() : 0.0;
}

Engine::~Engine() {
    BusyScope busy(*this);  // a load asked for by an OnDestroy now would rebuild what is being freed
    DestroySceneObjects(*activeScene_);
    DestroySceneObjects(*persistentScene_);
    // Runs after the scenes are torn down, so OnDestroy hooks can still stop routines and reach
    // subsystems. Suspended coroutines do not free themselves; each chain has to be destroyed by
    // hand.
    for (auto& r : routines_)
        if (!r->finished && r->top) DestroyChain(r->top);
    routines_.clear();
    subsystems_.clear();
    if (g_current == this) g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

void Engine::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Engine.SetScreenSize: " + std::to_string(width) + "x" + std::to_string(height) + " is not a size.");
        return;
    }
    screenWidth_ = width;
    screenHeight_ = height;
}

std::vector<Scene*> Engine::loadedScenes() { return {activeScene_.get(), persistentScene_.get()}; }

// One frame, in the order game code relies on. Every pass walks a snapshot, so objects created
// during a pass join from the next pass on; destruction waits for the very end of the frame, so
// no pass ever meets a freed object.
void Engine::RunFrame() {
    // Held for the whole frame, so a LoadSceneImmediately from any hook is put off to
    // ApplySceneLoad in RunEndOfFrame.
    BusyScope busy(*this);
    PollInput();
    RunFixedSteps();
    RunStartAndUpdate();
    ResumeRoutines(WaitKind::NextFrame);
    RunLateUpdate();
    Render();
    RunEndOfFrame();
}

void Engine::PollInput() {
    double now = clock_->Now();
    // A clock that steps backwards yields a frame of zero length instead of negative time.
    double raw = std::max(0.0, now - lastClock_);
    lastClock_ = now;
    time_.unscaledDeltaTime = static_cast<float>(raw);
    // Only the scaled time is clamped. With maximumDeltaTime 0.1 and timeScale 0.5, a gap of 0.5 s
    // gives unscaledDeltaTime 0.5 but deltaTime 0.05, and the fixed-step accumulator also grows by
    // 0.05.
    float clamped = std::min(time_.unscaledDeltaTime, time_.maximumDeltaTime);
    time_.deltaTime = clamped * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += raw;
    time_.realtimeSinceStartup = now - startClock_;
    ++time_.frameCount;
    fixedAccumulator_ += time_.deltaTime;

    eventBuffer_.clear();
    if (input_) input_->Poll(eventBuffer_);
    inputState_.BeginFrame(eventBuffer_, time_.unscaledDeltaTime);
}

void Engine::RunFixedSteps() {
    // A step of zero or less would never drain the accumulator, and the division below needs a
    // positive value.
    if (time_.fixedDeltaTime <= 0.0f) return;
    // A slow frame runs at most maximumDeltaTime worth of steps, so physics never spirals.
    int maxSteps = std::max(1, static_cast<int>(time_.maximumDeltaTime / time_.fixedDeltaTime + 0.5f));
    int steps = 0;
    // The small tolerance keeps rounding from pushing a due step into the next frame. With steps
    // of 0.02 and 0.05 accumulated, two steps run and 0.01 carries over.
    while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime && steps < maxSteps) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++steps;
        time_.inFixedStep = true;
        for (Component* c : LiveComponentsSnapshot())
            if (c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
        time_.inFixedStep = false;
        // Fixed-step waits resume once per step, after that step's FixedUpdate calls and with
        // inFixedStep already false.
        ResumeRoutines(WaitKind::FixedStep);
    }
    // Drops the backlog once the step limit is hit, leaving at most one step owed. With
    // maximumDeltaTime 0.1, steps of 0.02 and 0.2 accumulated, 5 steps run and the remaining 0.1
    // is cut to 0.02.
    if (steps == maxSteps) fixedAccumulator_ = std::min<double>(fixedAccumulator_, time_.fixedDeltaTime);
}

void Engine::RunStartAndUpdate() {
    // Both loops share this snapshot, so each due Start has run before the first Update. A
    // component created in either loop waits for the next frame's Start, and the started_ checks
    // keep it out of LateUpdate until then.
    auto snapshot = LiveComponentsSnapshot();
    for (Component* c : snapshot)
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    for (Component* c : snapshot)
        if (c->started_ && c->isActiveAndEnabled()) c->Update();
}

void Engine::RunLateUpdate() {
    for (Component* c : LiveComponentsSnapshot())
        if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    // Iterates over a copy so a hook can add or remove hooks. One added now first runs next frame;
    // one removed now still gets this frame's call.
    auto hooks = lateHooks_;
    for (auto& [id, hook] : hooks)
        if (hook) hook();
}

void Engine::Render() {
    if (renderingEnabled_ && renderer_) renderer_->Render(*this);
}

void Engine::RunEndOfFrame() {
    ResumeRoutines(WaitKind::EndOfFrame);
    FlushDestroyed();
    ApplySceneLoad();
    // Finished entries stay in the list until here because ResumeRoutines walks it by index and
    // holds references to entries while routine code runs.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) { return r->finished; });
    // Decoded pixels beyond the budget go only here, so no frame meets a freed image.
    DecodedImages::EndFrame();
}

std::vector<Component*> Engine::LiveComponentsSnapshot() const {
    std::vector<Component*> out;
    out.reserve(components_.size());
    for (Component* c : components_)
        if (!c->destroyPending_) out.push_back(c);
    return out;
}

void Engine::RegisterComponent(Component* c) { components_.push_back(c); }

void Engine::QueueDestroy(GameObject* g) { destroyQueue_.push_back(g); }

void Engine::QueueDestroy(Component* c) {
    if (c->gameObject() && c->gameObject()->isDestroyPending()) return;  // goes with its object
    // Set at once, so a second Destroy returns early and the component is queued a single time.
    c->destroyPending_ = true;
    destroyComponentQueue_.push_back(c);
}

void Engine::FlushDestroyed() {
    // OnDestroy may destroy more; loop until nothing is pending.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        // Both queues are emptied into locals first, so whatever an OnDestroy queues lands in
        // fresh vectors and is handled by the next round of the loop.
        auto comps = std::exchange(destroyComponentQueue_, {});
        auto objects = std::exchange(destroyQueue_, {});
        // An object whose ancestor is also going is freed with the ancestor.
        std::erase_if(objects,
                      [](GameObject* g) { return g->parentObject() && g->parentObject()->isDestroyPending(); });
        std::erase_if(comps, [](Component* c) { return c->gameObject()->isDestroyPending(); });

        // All teardown in the batch comes before any freeing, so these hooks can still reach the
        // other dying objects.
        for (Component* c : comps) Lifecycle::TearDown(*c);
        for (GameObject* g : objects) Lifecycle::TearDown(*g);

        // Collect after the hooks ran: they may have added components to dying objects.
        std::unordered_set<const Component*> dead(comps.begin(), comps.end());
        for (GameObject* g : objects) {
            std::vector<GameObject*> subtree;
            Lifecycle::CollectSubtree(*g, subtree);
            for (GameObject* s : subtree)
                for (auto& c : s->components_) dead.insert(c.get());
        }
        // The registry must forget the dead before their owners free them below, or the next
        // snapshot would read freed components.
        std::erase_if(components_, [&](Component* c) { return dead.count(c) != 0; });

        for (Component* c : comps) {
            auto& list = c->gameObject()->components_;
            std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (GameObject* g : objects) {
            // Picks the list whose unique_ptr owns the object: the parent's children, or the
            // scene's roots for an object without a parent. Erasing that entry frees the whole
            // subtree.
            auto& list = g->parent_ ? g->parent_->children_ : g->scene_->roots_;
            std::erase_if(list, [&](const std::unique_ptr<GameObject>& p) { return p.get() == g; });
        }
    }
}

// Roots already pending are skipped because Destroy has queued them, and a second entry would tear
// them down twice. The flush covers the entire queue, including pending objects of other scenes.
void Engine::DestroySceneObjects(Scene& scene) {
    for (auto& root : scene.roots_)
        if (!root->destroyPending_) {
            Lifecycle::MarkDestroyPending(*root);
            destroyQueue_.push_back(root.get());
        }
    FlushDestroyed();
}

void Engine::RegisterScene(const std::string& name, std::function<void()> builder) {
    builders_[name] = std::move(builder);
}

void Engine::LoadScene(const std::string& name) {
    if (!builders_.count(name)) {
        Log::Error("SceneManager.LoadScene: no scene named '" + name + "' is registered.");
        return;
    }
    // There is one slot, so the last request before the load is applied wins.
    pendingScene_ = name;
}

void Engine::LoadSceneImmediately(const std::string& name) {
    if (IsBusy() && IsSceneRegistered(name)) {
        // Deferred rather than refused: the caller still gets its scene, within the frame it
        // asked in (or at the next frame's end when asked from a scene builder).
        Log::Warning("Engine.LoadSceneImmediately: '" + name +
                     "' was asked for while a frame or a scene load runs; it is loaded at the end of the frame "
                     "instead, as LoadScene does, since the running pass still holds the current scene's objects.");
    }
    // An unknown name is logged there and leaves pendingScene_ untouched, so the call below does
    // nothing unless an earlier request is waiting.
    LoadScene(name);
    if (!IsBusy()) ApplySceneLoad();
}

void Engine::ApplySceneLoad() {
    if (pendingScene_.empty()) return;
    BusyScope busy(*this);
    // Taken out before the work starts, so a load requested by an OnDestroy or by the builder
    // stays pending for a later call.
    std::string name = std::exchange(pendingScene_, {});
    DestroySceneObjects(*activeScene_);
    activeScene_ = std::make_unique<Scene>(name);
    builders_[name]();
    // Objects the builder destroyed go now, so the scene starts clean.
    FlushDestroyed();
}

void Engine::MoveRootToScene(GameObject* root, Scene& to) {
    Scene* from = root->scene_;
    if (!from || from == &to || root->parent_) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](auto& p) { return p.get() == root; });
    if (it == from->roots_.end()) return;
    // The iterator survives this push_back because the check above ruled out moving within one
    // scene. The moved-from slot is null until the erase.
    to.roots_.push_back(std::move(*it));
    from->roots_.erase(it);
    std::vector<GameObject*> subtree;
    Lifecycle::CollectSubtree(*root, subtree);
    // FlushDestroyed finds a root's owning list through scene_, so the whole subtree has to follow
    // the move.
    for (GameObject* g : subtree) g->scene_ = &to;
}

int Engine::AddLateUpdateHook(std::function<void()> hook) {
    int id = nextHookId_++;
    lateHooks_.emplace_back(id, std::move(hook));
    return id;
}

void Engine::RemoveLateUpdateHook(int id) {
    std::erase_if(lateHooks_, [id](auto& p) { return p.first == id; });
}

// ---- routines ----

RoutineHandle Engine::StartRoutine(Component* host, Routine routine) {
    if (!routine.valid()) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->host = Ref<Component>(host);
    entry->hostKey = host;
    entry->top = routine.Release();
    // Stays valid if the routine starts others while it runs: growing routines_ moves the
    // unique_ptrs, not the entries.
    RoutineEntry& e = *entry;
    routines_.push_back(std::move(entry));
    // Runs at once until its first wait, as a routine start does.
    e.running = true;
    e.top.resume();
    e.running = false;
    // finished without done means the routine was stopped during its own first run. A failure is
    // logged here and not passed on to the caller.
    if (e.top.done() || e.finished) {
        if (e.top.promise().error) {
            try {
                std::rethrow_exception(e.top.promise().error);
            } catch (const std::exception& ex) {
                Log::Error(std::string("Routine failed: ") + ex.what());
            } catch (...) {
                Log::Error("Routine failed with an unknown error.");
            }
        }
        DestroyChain(e.top);
        e.top = {};
        e.finished = true;
        return {e.id};
    }
    // Started in Update of frame 10 at pass 40, a NextFrame wait is refused in pass 41 because 10
    // < 10 is false, and resumes in frame 11. An EndOfFrame wait checks no frame, so it resumes in
    // pass 42 of frame 10.
    e.waitFrame = time_.frameCount;
    e.waitPass = passCounter_;
    return {e.id};
}

void Engine::StopRoutine(RoutineHandle handle) {
    for (auto& r : routines_)
        if (r->id == handle.id && !r->finished) {
            r->finished = true;
            if (!r->running) {
                DestroyChain(r->top);
                r->top = {};
            }
        }
}

void Engine::StopRoutinesOf(const Component* host) {
    for (auto& r : routines_)
        if (r->hostKey == host && !r->finished) {
            r->finished = true;
            if (!r->running) {
                DestroyChain(r->top);
                r->top = {};
            }
        }
}

std::size_t Engine::activeRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->finished; }));
}

void Engine::ResumeRoutines(WaitKind phase) {
    ++passCounter_;
    std::size_t count = routines_.size();  // routines started during the pass wait for the next
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.finished || !e.top) continue;
        Component* host = e.host.get();
        // Checked in each pass before the wait itself, so an inactive object's routine is ended
        // for good, not paused. Disabling just the component does not end it.
        if (!host || host->isDestroyPending() || !host->gameObject()->activeInHierarchy()) {
            e.finished = true;
            DestroyChain(e.top);
            e.top = {};
            continue;
        }
        if (!ResumeEntry(e, phase)) continue;
        if (e.finished && e.top) {  // stopped from inside itself, or done
            DestroyChain(e.top);
            e.top = {};
        }
    }
}

bool Engine::ResumeEntry(RoutineEntry& e, WaitKind phase) {
    std::vector<Routine::Handle> chain;
    Chain(e.top, chain);
    // Only the innermost routine holds a real wait; the outer ones are waiting for their child.
    Routine::Handle h = chain.back();
    auto& p = h.promise();
    if (e.waitPass >= passCounter_) return false;
    bool ready = false;
    bool laterFrame = e.waitFrame < time_.frameCount;
    switch (p.wait) {
        case WaitKind::NextFrame: ready = phase == WaitKind::NextFrame && laterFrame; break;
        // framesLeft is not counted down. A wait of 3 set in frame 10 resumes in frame 13, and one
        // of 0 still waits until frame 11.
        case WaitKind::Frames:
            if (phase == WaitKind::NextFrame && laterFrame && e.waitFrame + p.framesLeft <= time_.frameCount)
                ready = true;
            break;
        // Measured on scaled game time, so a timeScale of 0 holds it; SecondsRealtime reads the
        // clock instead.
        case WaitKind::Seconds:
            ready = phase == WaitKind::NextFrame && laterFrame && time_.time + 1e-6 >= p.until;
            break;
        case WaitKind::SecondsRealtime:
            ready = phase == WaitKind::NextFrame && laterFrame && RealtimeNow() + 1e-9 >= p.until;
            break;
        // The predicate is first asked in the frame after the wait began, so a condition that
        // already holds still costs one frame.
        case WaitKind::Until: ready = phase == WaitKind::NextFrame && laterFrame && p.predicate && p.predicate(); break;
        case WaitKind::EndOfFrame: ready = phase == WaitKind::EndOfFrame; break;
        case WaitKind::FixedStep: ready = phase == WaitKind::FixedStep; break;
        case WaitKind::None:
        case WaitKind::Child: ready = false; break;
    }
    if (!ready) return false;

    e.running = true;
    // Cleared before resuming because the routine's next wait is stored in the same promise while
    // it runs; clearing afterwards would erase it.
    p.wait = WaitKind::None;
    p.predicate = nullptr;
    h.resume();
    // Finished nested routines hand control back to the routine that awaited them.
    while (h.done()) {
        std::exception_ptr err = h.promise().error;
        if (err) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                Log::Error(std::string("Routine failed: ") + ex.what());
            } catch (...) {
                Log::Error("Routine failed with an unknown error.");
            }
            // A failure in a nested routine ends the whole chain: the parent is not resumed and
            // cannot catch it. ResumeRoutines then frees the frames.
            e.finished = true;
            break;
        }
        if (h == e.top) {
            e.finished = true;
            break;
        }
        chain.pop_back();
        Routine::Handle parent = chain.back();
        // The link is cut before the child is destroyed, so a later Chain walk cannot reach a
        // freed frame.
        parent.promise().child = {};
        parent.promise().wait = WaitKind::None;
        h.destroy();
        h = parent;
        if (e.finished) break;  // stopped while the child ran
        h.resume();
    }
    e.running = false;
    e.waitFrame = time_.frameCount;
    e.waitPass = passCounter_;
    return true;
}

}  // namespace engine
