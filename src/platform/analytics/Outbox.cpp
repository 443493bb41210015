/*
 * Converts outbox entries to and from text with one JSON object per line. Reading splits the text,
 * checks each line strictly and counts the lines that fail, so one bad line does not cost the
 * others. Writing joins the fields without escaping them, which works because reading admits only
 * ids and service names that need none.
 */
#include "platform/analytics/Outbox.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include <nlohmann/json.hpp>

#include "platform/analytics/JsonLinesWriter.h"

namespace platform::analytics {
namespace {

using Json = nlohmann::ordered_json;

bool IsId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

bool ReadLine(std::string_view line, OutboxEntry& entry) {
    // Deep nesting is no record of ours, and would only cost the parser's stack.
    int depth = 0;
    bool tooDeep = false;
    const Json::parser_callback_t limit = [&](int level, Json::parse_event_t event, Json&) {
        // The entry's own object is depth 1 and its record depth 2; the 33rd bracket open at once
        // sets tooDeep, which then stays set.
        if (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start)
            tooDeep = tooDeep || ++depth > 32;
        else if (event == Json::parse_event_t::object_end || event == Json::parse_event_t::array_end)
            --depth;
        (void)level;
        // Returning false discards the value without reporting an error, so tooDeep is tested
        // again after the parse.
        return !tooDeep;
    };
    Json json = Json::parse(line.begin(), line.end(), limit, /*allow_exceptions=*/false);
    // Exactly three members, together with the three lookups below, means that an entry with an
    // extra key is refused.
    if (tooDeep || json.is_discarded() || !json.is_object() || json.size() != 3) return false;
    const auto id = json.find("id");
    const auto service = json.find("service");
    const auto record = json.find("record");
    if (id == json.end() || service == json.end() || record == json.end()) return false;
    if (!id->is_string() || !service->is_string() || !record->is_object()) return false;
    entry.id = id->get<std::string>();
    entry.service = service->get<std::string>();
    if (!IsId(entry.id) || !JsonLinesWriter::IsServiceName(entry.service)) return false;
    // Dumped afresh without indentation: line breaks inside strings come out escaped, so the
    // record stays on one line as ToOutboxLine needs.
    entry.record = record->dump(-1, ' ', false, Json::error_handler_t::replace);
    return true;
}

}  // namespace

// An entry built by hand must keep to the same character rules, as nothing is checked here. Id
// "a1", service "social" and record {} give {"id":"a1","service":"social","record":{}}.
std::string ToOutboxLine(const OutboxEntry& entry) {
    // The record is spliced in as it is: it is already one JSON object on one line.
    return R"({"id":")" + entry.id + R"(","service":")" + entry.service + R"(","record":)" + entry.record + "}";
}

OutboxRead ReadOutbox(std::string_view text) {
    OutboxRead out;
    while (!text.empty()) {
        // Without a final line break find returns npos, and the minimum takes the rest of the text
        // as the last line.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        // Made anew for each line, because ReadLine fills in fields before it has finished
        // checking them.
        OutboxEntry entry;
        try {
            if (ReadLine(line, entry)) {
                out.entries.push_back(std::move(entry));
                continue;
            }
        } catch (const std::exception&) {
            // A value the JSON library cannot hold (a number out of range) makes the line unreadable.
        }
        ++out.damagedLines;
    }
    return out;
}

std::string WriteOutbox(const std::vector<OutboxEntry>& entries, std::size_t from, std::size_t count) {
    std::string out;
    // The count is cut to what remains before it is added, so the default SIZE_MAX cannot
    // overflow. With 5 entries, from 3 and count 10 give end 5; a from beyond the end gives an
    // empty string.
    const std::size_t end = from + std::min(count, entries.size() - std::min(from, entries.size()));
    for (std::size_t i = from; i < end; ++i) out += ToOutboxLine(entries[i]) + "\n";
    return out;
}

}  // namespace platform::analytics
