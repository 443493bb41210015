#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace Vellum::Storages {

/// Base of an object that saves itself to the default object storage under one fixed key.
class StorageableObject {
public:
    /// The file every storageable object shares (the full name of this base class).
    static constexpr std::string_view FullTypeName = "Vellum.Storages.StorageableObject";

    virtual ~StorageableObject() = default;

    /// Writes the object to ObjectStorage::Default(); false when it could not (logged once, the
    /// next Save tries again). Never throws.
    bool Save() const;
    /// Reads the stored fields into the object; false when the file is missing, damaged (then
    /// moved aside) or unavailable.
    bool Load();

protected:
    virtual nlohmann::ordered_json ToJson() const = 0;
    /// Reads the fields json holds; absent ones keep their values.
    virtual void FromJson(const nlohmann::ordered_json& json) = 0;
};

}  // namespace Vellum::Storages
