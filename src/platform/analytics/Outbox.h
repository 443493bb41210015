#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::analytics {

/// One recorded line waiting for the collector, under an id of its own that stays the same across
/// retries and restarts (the collector can tell a repeat by it).
struct OutboxEntry {
    std::string id;       ///< 1 to 64 letters and digits
    std::string service;  ///< a service name, as in its record file's name
    std::string record;   ///< the recorded line: one JSON object, no line break
    bool operator==(const OutboxEntry&) const = default;
};

/// What reading an outbox gave.
struct OutboxRead {
    std::vector<OutboxEntry> entries;  ///< the readable lines, in file order
    std::size_t damagedLines = 0;      ///< lines that are no entry (a torn write, foreign bytes)
};

/// The entry as its outbox line, without the line break: {"id":...,"service":...,"record":{...}}.
/// This is also the line the collector posts.
std::string ToOutboxLine(const OutboxEntry& entry);

/// Reads outbox text: one entry per line; empty lines are skipped, any other unreadable line is
/// counted as damaged and skipped. Never throws; any bytes are read.
OutboxRead ReadOutbox(std::string_view text);

/// Every entry's line, each ended by a line break: the whole outbox file, or one batch's body.
std::string WriteOutbox(const std::vector<OutboxEntry>& entries, std::size_t from = 0, std::size_t count = SIZE_MAX);

}  // namespace platform::analytics
