#include "vellum/common/TypeName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace Vellum {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

std::string SimpleTypeName(const std::type_info& type) {
    const std::string full = FullTypeName(type);
    // Template arguments may contain "::" themselves; only the part before them is the type's path.
    auto templateStart = full.find('<');
    auto scope = full.rfind("::", templateStart == std::string::npos ? std::string::npos : templateStart);
    return scope == std::string::npos ? full : full.substr(scope + 2);
}

}  // namespace Vellum
