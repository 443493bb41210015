// Arbitrary bytes as a fetched remote-config document and as the stored layers file: neither
// parser may crash, and stored layers that read must write back to the same layers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/remote_config/RemoteConfigDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)platform::remote_config::ParseRemoteConfigDocument(bytes);
    if (auto layers = platform::remote_config::ParseLayers(bytes)) {
        auto again = platform::remote_config::ParseLayers(platform::remote_config::SerializeLayers(*layers));
        if (!again || again->fetched != layers->fetched || again->active != layers->active ||
            again->lastFetchUtcTicks != layers->lastFetchUtcTicks) {
            // Text that is not UTF-8 is written with replacement characters, so only valid text
            // must come back unchanged; nlohmann rejects invalid UTF-8 on reading already.
            std::abort();
        }
    }
    return 0;
}
