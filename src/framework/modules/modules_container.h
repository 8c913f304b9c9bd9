#pragma once
// The registry of loaded modules: one record per module container, kept in registration
// order and looked up by module name, by module and by the container it came from.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/modules/module.h"

namespace platform {
class Container;
}  // namespace platform

namespace skrivo {

class DependedUiBase;
class ModuleViewBase;

// One registered module with its optional visual and interface parts.
struct Container {
    skrivo::Module* Module = nullptr;
    skrivo::ModuleViewBase* View = nullptr;
    skrivo::DependedUiBase* Ui = nullptr;
};

class ModulesContainer {
public:
    int ModuleContainersCount() const { return static_cast<int>(m_moduleContainers.size()); }

    // Null when no registered module has that name.
    skrivo::Module* TryGetModule(std::string_view moduleName) const;
    const Container* TryGetContainer(std::string_view moduleName) const;
    // As the Try forms, but an unknown name raises std::out_of_range "{0} '{1}' not found".
    skrivo::Module& GetModule(std::string_view moduleName) const;
    const Container& GetContainer(std::string_view moduleName) const;
    const Container* GetContainer(const skrivo::Module& module) const;
    skrivo::Module* GetModule(const platform::Container& context) const;

    // The earliest registered module that is shown, or null.
    skrivo::Module* GetActiveModule() const;

    // The registered modules that are a T, in registration order.
    template <typename T>
    std::vector<T*> GetModulesRealisation() const {
        std::vector<T*> found;
        for (const Container& record : m_moduleContainers) {
            if (auto* typed = dynamic_cast<T*>(record.Module)) {
                found.push_back(typed);
            }
        }
        return found;
    }

    // A second module with a registered name is a programming error (std::invalid_argument).
    void Add(const Container& record, const platform::Container& context);
    // The module registered from `context`, removed; null when there is none.
    skrivo::Module* Remove(const platform::Container& context);

private:
    std::vector<Container> m_moduleContainers;
    std::map<std::string, Container, std::less<>> m_moduleNameContainerMap;
    std::map<const skrivo::Module*, Container> m_moduleContainerMap;
    std::map<const platform::Container*, skrivo::Module*> m_sceneContextModules;
};

}  // namespace skrivo
