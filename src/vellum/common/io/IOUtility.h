#pragma once

namespace Vellum {

/// The framework's static I/O helpers, one nested class per job: encrypted preference entries
/// (LocalPrefs), packed text resources (Resources) and in-place JSON file edits (File).
class IOUtility {
public:
    class LocalPrefs;
    class Resources;
    class File;

    IOUtility() = delete;
};

}  // namespace Vellum
