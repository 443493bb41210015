#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform::remote_config {

/// The values a remote-config document carries, key -> text.
using Entries = std::map<std::string, std::string>;

/// The largest document or layer file read (bytes); ours are a few hundred.
inline constexpr std::size_t MaxDocumentBytes = std::size_t{1} << 20;

/// Reads a fetched document `{"entries": {"key": "text value", ...}}`. Every value must be text;
/// anything else (not JSON, no entries object, a non-text value) gives none and says why.
std::optional<Entries> ParseRemoteConfigDocument(std::string_view bytes, std::string* error = nullptr);

/// What the service keeps between runs: the fetched and active layers and when the last
/// successful fetch was (UTC ticks, none before the first).
struct PersistedLayers {
    Entries fetched;
    Entries active;
    std::optional<std::int64_t> lastFetchUtcTicks;
};

/// The stored form of the layers (a JSON object with a format number).
std::string SerializeLayers(const PersistedLayers& layers);
/// Reads the stored form; none (and why) for anything SerializeLayers did not write.
std::optional<PersistedLayers> ParseLayers(std::string_view bytes, std::string* error = nullptr);

}  // namespace platform::remote_config
