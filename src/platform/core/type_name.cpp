/*
 * Makes type names readable with the C++ ABI demangler where its header exists, and otherwise, or
 * when demangling fails, returns the name as given.
 */
#include "platform/core/type_name.h"

#include <cstdlib>
#include <memory>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#define SKRIVO_HAS_CXXABI 1
#endif

namespace platform {

std::string DemangleTypeName(const char* mangled) {
#ifdef SKRIVO_HAS_CXXABI
    int status = 0;
    // The demangler allocates with malloc, so free must release the text.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    if (status == 0 && text) {
        return text.get();
    }
#endif
    return mangled;
}

}  // namespace platform
