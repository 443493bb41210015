/*
 * Keeps one number per ticket: 0 while awaiting, the count of answers after that, or -1 once
 * withdrawn. Open creates the entry, the wrapper from Answering raises it when run, and Count
 * sorts the entries into a Tally. One mutex guards it all.
 */
#include "platform/ads/RequestLedger.h"

#include <utility>

namespace platform::ads {

std::uint64_t RequestLedger::Open() {
    std::lock_guard lock(mutex_);
    // Tickets are not reused and entries are not erased, so the map's size is the number of
    // requests taken.
    const std::uint64_t ticket = next_++;
    answers_.emplace(ticket, 0);
    return ticket;
}

RequestLedger::Callback RequestLedger::Answering(std::uint64_t ticket, Callback callback) {
    // The wrapper holds a plain pointer to the ledger, which must outlive it. Each run counts, so
    // running it twice records two answers.
    return [this, ticket, callback = std::move(callback)] {
        // Counted before the listener runs: a listener that throws has still been answered.
        Answered(ticket);
        if (callback) callback();
    };
}

void RequestLedger::Answered(std::uint64_t ticket) {
    std::lock_guard lock(mutex_);
    auto it = answers_.find(ticket);
    // A withdrawn ticket stays at -1 even if a late answer runs.
    if (it != answers_.end() && it->second >= 0) ++it->second;
}

void RequestLedger::Withdraw(std::uint64_t ticket) {
    std::lock_guard lock(mutex_);
    auto it = answers_.find(ticket);
    // An answer already given stands; a withdrawal only spares the ones still owed.
    if (it != answers_.end() && it->second == 0) it->second = -1;
}

RequestLedger::Tally RequestLedger::Count() const {
    std::lock_guard lock(mutex_);
    Tally tally;
    tally.requests = answers_.size();
    // Entries 1, 1, 0 and -1 give 4 requests: 2 answered once, 1 awaiting, 1 withdrawn.
    for (const auto& [ticket, answers] : answers_) {
        if (answers < 0)
            ++tally.withdrawn;
        else if (answers == 0)
            ++tally.awaiting;
        else if (answers == 1)
            ++tally.answeredOnce;
        else
            ++tally.answeredMoreThanOnce;
    }
    return tally;
}

std::string ToString(const RequestLedger::Tally& tally) {
    return "requests " + std::to_string(tally.requests) + ", answered once " + std::to_string(tally.answeredOnce) +
           ", answered more than once " + std::to_string(tally.answeredMoreThanOnce) + ", withdrawn " +
           std::to_string(tally.withdrawn) + ", awaiting " + std::to_string(tally.awaiting);
}

}  // namespace platform::ads
