/*
 * Plays a scripted web: Get records the request and picks its answer, Schedule counts down the
 * frames through the main-thread action container, and Give delivers the result on the spot or
 * from a new thread. The script, the record and the threads live in a shared State guarded by its
 * mutex, which keeps waiting answers valid after the fake is destroyed.
 */
#include "platform/net/FakeWebText.h"

#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "vellum/common/MainThreadActionContainer.h"

namespace platform::net {

struct FakeWebText::State {
    std::mutex mutex;
    std::deque<Answer> queued;
    Answer others = Error("no answer scripted");
    std::vector<Vellum::WebTextRequest> requests;
    std::vector<std::thread> workers;
    bool closed = false;  // the fake is gone: no more worker threads
};

struct FakeWebText::Pending {
    Answer answer;
    Vellum::WebTextRequest request;
    Done done;
    int framesLeft = 0;
};

FakeWebText::Answer FakeWebText::Body(std::string text, int frames, bool onWorkerThread) {
    return {{true, std::move(text)}, frames, onWorkerThread};
}

FakeWebText::Answer FakeWebText::Error(std::string text, int frames, bool onWorkerThread) {
    return {{false, std::move(text)}, frames, onWorkerThread};
}

FakeWebText::FakeWebText() : state(std::make_shared<State>()) {}

FakeWebText::~FakeWebText() {
    std::vector<std::thread> workers;
    {
        // Setting `closed` and taking the threads under one lock leaves no gap: Give either added
        // its thread before this, and it is joined below, or sees the flag and answers on its own
        // thread. The join happens unlocked because a callback that calls Requests() needs the
        // mutex.
        std::lock_guard lock(state->mutex);
        state->closed = true;
        workers.swap(state->workers);
    }
    for (auto& w : workers) w.join();
}

void FakeWebText::AnswerNext(Answer answer) {
    std::lock_guard lock(state->mutex);
    state->queued.push_back(std::move(answer));
}

void FakeWebText::AnswerOthers(Answer answer) {
    std::lock_guard lock(state->mutex);
    state->others = std::move(answer);
}

std::vector<Vellum::WebTextRequest> FakeWebText::Requests() const {
    std::lock_guard lock(state->mutex);
    return state->requests;
}

void FakeWebText::Get(const Vellum::WebTextRequest& request, Done done) {
    auto pending = std::make_shared<Pending>();
    {
        std::lock_guard lock(state->mutex);
        state->requests.push_back(request);
        if (state->queued.empty()) {
            // Copied, not moved: the standing answer has to serve later GETs as well.
            pending->answer = state->others;
        } else {
            pending->answer = std::move(state->queued.front());
            state->queued.pop_front();
        }
    }
    pending->request = request;
    pending->done = std::move(done);
    pending->framesLeft = pending->answer.frames;
    Schedule(state, std::move(pending));
}

// With 2 frames, Get queues the first action with 1 left, the first update queues another with 0
// left, and the second update gives the answer.
void FakeWebText::Schedule(std::shared_ptr<State> state, std::shared_ptr<Pending> pending) {
    if (pending->framesLeft > 0) {
        --pending->framesLeft;
        // Queued from inside the container's run, an action waits for its next update: one per frame.
        Vellum::MainThreadActionContainer::AddActionOnUpdate(
            [state, pending]() mutable { Schedule(std::move(state), std::move(pending)); });
        return;
    }
    Give(*state, *pending);
}

void FakeWebText::Give(State& state, Pending& pending) {
    Vellum::WebTextResult result = pending.answer.result;
    // The flag is read when the answer is due, so a request cancelled during its frames loses even
    // a scripted success.
    if (pending.request.cancelled && pending.request.cancelled->load()) result = {false, "the request was cancelled"};
    std::unique_lock lock(state.mutex);
    if (pending.answer.onWorkerThread && !state.closed) {
        state.workers.emplace_back([done = std::move(pending.done), result = std::move(result)]() mutable {
            if (done) done(std::move(result));
        });
        return;
    }
    // Released before the callback, which may call Get again and would otherwise deadlock on this
    // mutex.
    lock.unlock();
    if (pending.done) pending.done(std::move(result));
}

}  // namespace platform::net
