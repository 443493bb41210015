#pragma once
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/RecordSink.h"

namespace platform::analytics {

/// Keeps what the stand-ins would transmit in memory, per service, for tests to read.
class MemoryRecords : public RecordSink {
public:
    void Add(std::string_view service, RecordItem item) override;

    /// A copy of what the service recorded so far, in order.
    std::vector<RecordItem> Items(std::string_view service) const;
    /// "kind name" of each item, in order: what most tests compare.
    std::vector<std::string> Summary(std::string_view service) const;
    void Clear();

private:
    mutable std::mutex mutex;
    std::map<std::string, std::vector<RecordItem>, std::less<>> items;  // guarded by mutex
};

}  // namespace platform::analytics
