#pragma once
// The argument records handed to a module when it is shown, and the narrow face of the modules
// controller that the game flow sees (ModulesController implements it).

#include <memory>
#include <string>
#include <string_view>

namespace skrivo {

// Base of every argument record handed to a module when it is shown.
class AbstractArgs {
public:
    virtual ~AbstractArgs() = default;
    // The run-time class name.
    virtual std::string ToString() const;
};

class IModulesController {
public:
    virtual ~IModulesController() = default;
    // False when the module may not be shown now (its validator refuses or there is no such
    // module); true when it is shown, or will be once it has loaded.
    virtual bool TryShowModule(std::string_view moduleName, std::shared_ptr<AbstractArgs> args = nullptr) = 0;
};

}  // namespace skrivo
