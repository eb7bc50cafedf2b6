// Readable type names for log lines ("Tovan::Hueset::GameController").
#pragma once

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>

namespace Tovan {

// The readable name of a type known only at run time, such as the value a std::any holds.
inline std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

template <typename T> std::string TypeName() {
    return TypeName(typeid(T));
}

// The name without its namespaces ("GameController").
template <typename T> std::string ShortTypeName() {
    std::string full = TypeName<T>();
    size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

} // namespace Tovan
