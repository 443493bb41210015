#include "vellum/common/io/IOFile.h"

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/StoredFile.h"

namespace Vellum {

bool IOUtility::File::UpdateJsonAt(const std::string& path,
                                   const std::function<void(nlohmann::ordered_json&)>& update) {
    // Capped and non-blocking: whatever stands at path, this never hangs or fills memory.
    engine::StoredRead file = engine::ReadStoredFile(path);
    if (!file.Ok()) {
        engine::Log::Warning("IOUtility.File.UpdateJsonAt: cannot read " + path + ": " + file.reason);
        return false;
    }
    // Parse errors quote the text they stopped at; the file's content stays out of the log.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(file.bytes, nullptr, false);
    if (document.is_discarded()) {
        engine::Log::Warning("IOUtility.File.UpdateJsonAt: " + path + " is not JSON");
        return false;
    }
    if (!document.is_object()) {
        engine::Log::Warning("IOUtility.File.UpdateJsonAt: " + path + " does not hold a JSON object");
        return false;
    }
    if (update) update(document);
    std::string error;
    if (!engine::WriteFileAtomically(
            path, document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace), &error)) {
        engine::Log::Warning("IOUtility.File.UpdateJsonAt: " + error);
        return false;
    }
    return true;
}

}  // namespace Vellum
