#pragma once
// Readable C++ type names for error messages ("skrivo::IAds" rather than a mangled name).

#include <string>
#include <typeindex>
#include <typeinfo>

namespace platform {

std::string DemangleTypeName(const char* mangled);

inline std::string TypeName(const std::type_info& type) { return DemangleTypeName(type.name()); }
inline std::string TypeName(std::type_index type) { return DemangleTypeName(type.name()); }

// The most derived class of a polymorphic object, as in DynamicType(*pointer).
template <typename T>
std::type_index DynamicType(const T& object) {
    return typeid(object);
}

template <typename T>
std::string TypeName() {
    return DemangleTypeName(typeid(T).name());
}

}  // namespace platform
