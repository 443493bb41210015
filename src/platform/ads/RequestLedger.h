#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace platform::ads {

/// What the stand-in network owes the app: every request it took (a start, a load, a bid, a show,
/// a full-screen ad on screen) and how many answers it has given each, so a run can tell from
/// outside that no request went unanswered or was answered twice. Safe from any thread.
class RequestLedger {
public:
    using Callback = std::function<void()>;

    struct Tally {
        std::uint64_t requests = 0;
        std::uint64_t answeredOnce = 0;
        std::uint64_t answeredMoreThanOnce = 0;
        std::uint64_t withdrawn = 0;  ///< dropped because the app took its object away (a destroyed banner)
        std::uint64_t awaiting = 0;   ///< not answered yet (at the end of a run: the loads in flight)
    };

    /// A new request; returns its ticket.
    std::uint64_t Open();
    /// The answer to `ticket`: counted when it runs (on the callback thread), whether or not the
    /// app listens (`callback` may be empty).
    Callback Answering(std::uint64_t ticket, Callback callback);
    /// The request needs no answer any more.
    void Withdraw(std::uint64_t ticket);
    Tally Count() const;

private:
    void Answered(std::uint64_t ticket);

    mutable std::mutex mutex_;
    std::uint64_t next_ = 1;                                  // guarded by mutex_
    std::unordered_map<std::uint64_t, int> answers_;          // guarded by mutex_; -1 = withdrawn
};

/// "requests 12, answered once 11, answered more than once 0, withdrawn 0, awaiting 1".
std::string ToString(const RequestLedger::Tally& tally);

}  // namespace platform::ads
