#pragma once
#include <memory>
#include <string>
#include <vector>

#include "vellum/common/WebTextRequest.h"
#include "vellum/common/WebTextService.h"

namespace platform::net {

/// A scripted web for tests: each GET takes the next queued answer (else the standing one) and
/// gives it when and where the script says; every request is recorded. Nothing touches a network.
class FakeWebText : public Vellum::IWebTextService {
public:
    /// What one GET answers, and when.
    struct Answer {
        Vellum::WebTextResult result;
        /// Updates of the framework's main-thread action container the answer waits for; 0 answers
        /// inside Get.
        int frames = 0;
        /// Given from a thread of its own once the frames have passed, as a real client's worker
        /// would; otherwise on the main thread.
        bool onWorkerThread = false;
    };
    static Answer Body(std::string text, int frames = 0, bool onWorkerThread = false);
    static Answer Error(std::string text, int frames = 0, bool onWorkerThread = false);

    FakeWebText();
    FakeWebText(const FakeWebText&) = delete;
    FakeWebText& operator=(const FakeWebText&) = delete;
    /// Waits for the answers being given on worker threads. Answers still waiting for frames are
    /// given on the main thread when their frames have passed.
    ~FakeWebText() override;

    /// Queues the answer of the next GET; answers are taken in the order queued.
    void AnswerNext(Answer answer);
    /// The answer of a GET with nothing queued (at first: the error "no answer scripted").
    void AnswerOthers(Answer answer);
    /// Every request so far, oldest first.
    std::vector<Vellum::WebTextRequest> Requests() const;

    /// Records the request and gives the scripted answer: "the request was cancelled" instead when
    /// the request has been cancelled by the time the answer is due.
    void Get(const Vellum::WebTextRequest& request, Done done) override;

private:
    struct State;
    struct Pending;
    static void Schedule(std::shared_ptr<State> state, std::shared_ptr<Pending> pending);
    static void Give(State& state, Pending& pending);

    // Shared with the answers waiting in the action container, which may outlive the fake.
    std::shared_ptr<State> state;
};

}  // namespace platform::net
