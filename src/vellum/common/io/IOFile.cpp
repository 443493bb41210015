#include "vellum/common/io/IOFile.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

namespace Vellum {

bool IOUtility::File::UpdateJsonAt(const std::string& path,
                                   const std::function<void(nlohmann::ordered_json&)>& update) {
    auto text = engine::ReadFile(path);
    if (!text) {
        engine::Log::Warning("IOUtility.File.UpdateJsonAt: cannot read " + path);
        return false;
    }
    nlohmann::ordered_json document;
    try {
        document = nlohmann::ordered_json::parse(*text);
    } catch (const std::exception& e) {
        engine::Log::Warning("IOUtility.File.UpdateJsonAt: " + path + " is not JSON: " + e.what());
        return false;
    }
    if (!document.is_object()) {
        engine::Log::Warning("IOUtility.File.UpdateJsonAt: " + path + " does not hold a JSON object");
        return false;
    }
    if (update) update(document);
    std::string error;
    if (!engine::WriteFileAtomically(path, document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace),
                                     &error)) {
        engine::Log::Warning("IOUtility.File.UpdateJsonAt: " + error);
        return false;
    }
    return true;
}

}  // namespace Vellum
