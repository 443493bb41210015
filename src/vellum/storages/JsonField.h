#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace Vellum::Storages {

/// A stored record that does not read: a field holds the wrong kind of value or a number its
/// field cannot hold. The storage layer turns it into "unreadable: the caller's default".
class DamagedRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Detail {

[[noreturn]] inline void ThrowDamaged(const char* name, const std::string& why) {
    throw DamagedRecordError(std::string("field \"") + name + "\" " + why);
}

// An integer field takes a JSON integer inside its range, or a float with no fraction inside it
// (writers that store every number as a double). A cast of anything else would be undefined or
// silently wrong.
template <class T, class Json>
T ReadInteger(const Json& value, const char* name) {
    using Limits = std::numeric_limits<T>;
    if (value.is_number_unsigned()) {
        const std::uint64_t n = value.template get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(Limits::max())) ThrowDamaged(name, "is out of range");
        return static_cast<T>(n);
    }
    if (value.is_number_integer()) {
        const std::int64_t n = value.template get<std::int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (n < 0) ThrowDamaged(name, "is out of range");
        } else {
            if (n < static_cast<std::int64_t>(Limits::min()) || n > static_cast<std::int64_t>(Limits::max()))
                ThrowDamaged(name, "is out of range");
        }
        return static_cast<T>(n);
    }
    if (value.is_number_float()) {
        const double d = value.template get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d) ThrowDamaged(name, "is not a whole number");
        // Both bounds are powers of two, so exact as doubles: [-2^digits, 2^digits) for signed
        // types, [0, 2^digits) for unsigned ones.
        const double upper = std::ldexp(1.0, Limits::digits);
        const double lower = std::is_signed_v<T> ? -upper : 0.0;
        if (d < lower || d >= upper) ThrowDamaged(name, "is out of range");
        return static_cast<T>(d);
    }
    ThrowDamaged(name, "is not a number");
}

template <class T, class Json>
T ReadFloating(const Json& value, const char* name) {
    if (!value.is_number()) ThrowDamaged(name, "is not a number");
    const double d = value.template get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
        ThrowDamaged(name, "is out of range");
    return static_cast<T>(d);
}

}  // namespace Detail

/// json's value read as a field of type T: booleans, integers and floating-point numbers only
/// from their own JSON kind and inside T's range, text only from a string, anything else (a
/// nested record) through its from_json. Throws DamagedRecordError when the value does not fit.
template <class T, class Json>
T ReadField(const Json& value, const char* name) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) Detail::ThrowDamaged(name, "is not true or false");
        return value.template get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(Detail::ReadInteger<std::underlying_type_t<T>>(value, name));
    } else if constexpr (std::is_integral_v<T>) {
        return Detail::ReadInteger<T>(value, name);
    } else if constexpr (std::is_floating_point_v<T>) {
        return Detail::ReadFloating<T>(value, name);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) Detail::ThrowDamaged(name, "is not text");
        return value.template get<std::string>();
    } else {
        try {
            return value.template get<T>();
        } catch (const nlohmann::json::exception& e) {
            Detail::ThrowDamaged(name, std::string("does not read: ") + e.what());
        }
    }
}

/// Reads json[name] into field when present; an absent field keeps its value, so records read
/// from older or partial texts keep their declared defaults. A present value that does not fit
/// the field throws DamagedRecordError (see ReadField), leaving field unchanged.
template <class Json, class T>
void ReadIfPresent(const Json& json, const char* name, T& field) {
    if (auto it = json.find(name); it != json.end()) field = ReadField<T>(*it, name);
}

/// Records are stored as JSON objects; anything else is a damaged record.
template <class Json>
void RequireRecordObject(const Json& json, const char* recordName) {
    if (!json.is_object()) throw DamagedRecordError(std::string("a ") + recordName + " is stored as a JSON object");
}

}  // namespace Vellum::Storages
