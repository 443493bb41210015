// What rating and the store pages read from outside: the stored "RateData" record, the remote
// minimum version and any text put into a store or mail link. Any bytes must be read or refused,
// never crash; a link's query value never carries a character that could end or extend it.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "vellum/common/UriEscape.h"
#include "vellum/store/StoreManager.h"
#include "vellum/store/rate/RateData.h"

namespace {

using Json = nlohmann::ordered_json;

// A stored record reads or is reported damaged; one that read writes back to the same record.
void RateRecord(std::string_view bytes) {
    const Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return;
    Vellum::Store::Rate::RateData data;
    try {
        from_json(json, data);
    } catch (const std::runtime_error&) {
        return;
    } catch (...) {
        __builtin_trap();
    }
    if (data.CountToShow < 0) __builtin_trap();
    (void)data.ChangedStateDateTime();  // any stored text reads as some date
    Vellum::Store::Rate::RateData again;
    from_json(Json(data), again);
    if (Json(again) != Json(data)) __builtin_trap();
}

// Two versions are never both older than each other, and none is older than itself.
void Versions(std::string_view bytes) {
    const auto split = bytes.find('\n');
    const std::string_view a = bytes.substr(0, split);
    const std::string_view b = split == std::string_view::npos ? std::string_view() : bytes.substr(split + 1);
    using Vellum::Store::StoreManager;
    if (StoreManager::IsOlderThanMinimum(a, b) && StoreManager::IsOlderThanMinimum(b, a)) __builtin_trap();
    if (StoreManager::IsOlderThanMinimum(a, a)) __builtin_trap();
}

void Escaping(std::string_view bytes) {
    for (const char c : Vellum::EscapeUriComponent(bytes)) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (!unreserved && c != '%') __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RateRecord(bytes);
    Versions(bytes);
    Escaping(bytes);
    return 0;
}
