#include "CappedJson.h"

namespace vellum_store {

std::optional<nlohmann::ordered_json> ParseCappedJson(std::string_view text, std::string* why) {
    using Json = nlohmann::ordered_json;
    bool tooDeep = false;
    // The parser itself keeps its nesting on the heap; the callback only stops it from building
    // containers below the cap. depth is the number of containers around the one starting.
    const Json::parser_callback_t cap = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= MaxJsonDepth) {
            tooDeep = true;
            return false;
        }
        return !tooDeep;
    };
    Json document = Json::parse(text, cap, /*allow_exceptions=*/false);
    if (tooDeep) {
        *why = "nests deeper than " + std::to_string(MaxJsonDepth) + " levels";
        return std::nullopt;
    }
    if (document.is_discarded()) {
        // nlohmann's messages quote the bytes around the error: say only that it is not JSON.
        *why = "is not JSON";
        return std::nullopt;
    }
    return document;
}

}  // namespace vellum_store
