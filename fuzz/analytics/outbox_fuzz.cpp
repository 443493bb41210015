// Whatever bytes the collector's outbox holds (a torn write, another program's file, a disk
// error), reading it gives entries and a count of damaged lines, never a crash; every entry read
// is one the collector could post (a plain id, a service name, an object record), and writing the
// entries back reads to exactly the same entries with nothing damaged, so a rewrite after an
// acknowledgement never loses or changes a line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/analytics/JsonLinesWriter.h"
#include "platform/analytics/Outbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::analytics;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const OutboxRead read = ReadOutbox(text);

    std::size_t lines = 0;
    for (char c : text) lines += c == '\n';
    if (read.entries.size() + read.damagedLines > lines + 1) __builtin_trap();
    for (const OutboxEntry& entry : read.entries) {
        if (entry.id.empty() || entry.id.size() > 64) __builtin_trap();
        if (!JsonLinesWriter::IsServiceName(entry.service)) __builtin_trap();
        if (entry.record.empty() || entry.record.front() != '{' || entry.record.find('\n') != std::string::npos)
            __builtin_trap();
    }
    const OutboxRead again = ReadOutbox(WriteOutbox(read.entries));
    if (again.damagedLines != 0 || again.entries != read.entries) __builtin_trap();
    return 0;
}
