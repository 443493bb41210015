#pragma once
#include <mutex>
#include <optional>
#include <string>

namespace Vellum::Storages {

/// Supplies the root directory under which object storages keep their folders.
class DataPath {
public:
    virtual ~DataPath() = default;
    /// The root directory, without a trailing separator.
    virtual std::string Path() const = 0;
};

/// The application's persistent data directory, read once on first use and then cached.
class PersistentDataPath : public DataPath {
public:
    static PersistentDataPath& Instance();
    std::string Path() const override;
    /// Forgets the cached directory so the next Path() reads it again: its process reset.
    void ResetForTesting();

private:
    mutable std::mutex mutex;
    mutable std::optional<std::string> cached;
};

/// A root directory chosen by the caller (tools, tests, a second storage beside the default).
class FixedDataPath : public DataPath {
public:
    explicit FixedDataPath(std::string path) : path(std::move(path)) {}
    std::string Path() const override { return path; }

private:
    std::string path;
};

}  // namespace Vellum::Storages
