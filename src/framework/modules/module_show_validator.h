#pragma once
// Decides whether a module may be shown now; named by the module's loading configuration.
// A validator is a configuration object: it receives its services by injection.

#include <memory>
#include <stdexcept>

#include "framework/modules/abstract_args.h"

namespace platform {
class Container;
}  // namespace platform

namespace skrivo {

class ModuleShowValidator {
public:
    virtual ~ModuleShowValidator() = default;
    virtual void Inject(platform::Container& container) { (void)container; }
    virtual bool CanShow(const std::shared_ptr<AbstractArgs>& args = nullptr) = 0;
};

// A validator that reads the module's argument record: a record of another class is an
// invalid-cast error (std::bad_cast); null passes as null.
template <typename TArgs>
class ModuleShowValidatorArgs : public ModuleShowValidator {
public:
    bool CanShow(const std::shared_ptr<AbstractArgs>& args = nullptr) final {
        if (!args) {
            return CanShowArgs(nullptr);
        }
        auto typed = std::dynamic_pointer_cast<TArgs>(args);
        if (!typed) {
            throw std::bad_cast();
        }
        return CanShowArgs(typed);
    }

protected:
    virtual bool CanShowArgs(const std::shared_ptr<TArgs>& args) = 0;
};

}  // namespace skrivo
