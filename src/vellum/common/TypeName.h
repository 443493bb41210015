#pragma once
#include <string>
#include <typeinfo>

namespace Vellum {

/// The simple (unqualified) name of a type as the compiler records it, e.g. "MainThreadActionContainer".
std::string SimpleTypeName(const std::type_info& type);

/// The qualified name of a type as the compiler records it, e.g. "std::vector<int, std::allocator<int> >".
std::string FullTypeName(const std::type_info& type);

/// T's simple name: T::TypeName when T declares one, else the name the compiler records.
template <class T>
std::string SimpleTypeNameOf() {
    if constexpr (requires { T::TypeName; }) {
        return std::string(T::TypeName);
    } else {
        return SimpleTypeName(typeid(T));
    }
}

}  // namespace Vellum
