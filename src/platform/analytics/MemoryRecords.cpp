/*
 * Keeps recorded items in a map from service name to list, under one mutex, and hands out copies
 * that later adds cannot change.
 */
#include "platform/analytics/MemoryRecords.h"

#include <utility>

namespace platform::analytics {

void MemoryRecords::Add(std::string_view service, RecordItem item) {
    std::lock_guard lock(mutex);
    auto found = items.find(service);
    if (found == items.end()) found = items.emplace(std::string(service), std::vector<RecordItem>{}).first;
    found->second.push_back(std::move(item));
}

std::vector<RecordItem> MemoryRecords::Items(std::string_view service) const {
    std::lock_guard lock(mutex);
    const auto found = items.find(service);
    return found == items.end() ? std::vector<RecordItem>{} : found->second;
}

std::vector<std::string> MemoryRecords::Summary(std::string_view service) const {
    std::vector<std::string> out;
    // Items takes the lock itself; holding it here as well would deadlock, as the mutex is not
    // recursive.
    for (const RecordItem& item : Items(service)) out.push_back(item.kind + " " + item.name);
    return out;
}

void MemoryRecords::Clear() {
    std::lock_guard lock(mutex);
    items.clear();
}

}  // namespace platform::analytics
