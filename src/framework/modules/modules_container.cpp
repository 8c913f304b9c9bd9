/*
 * Keeps the register of loaded modules in four collections that Add and Remove change together: a
 * list in registration order and maps by module, by name and by injection context. The TryGet
 * lookups and those by module or context answer nullptr when nothing matches, while the lookups by
 * name without Try throw std::out_of_range.
 */
#include "framework/modules/modules_container.h"

#include <stdexcept>

#include "framework/modules/module.h"
#include "platform/core/format.h"

namespace skrivo {

namespace {

constexpr const char* kModuleClass = "Modules.Core.Modules.Scripts.ReworkModules.Modules.Module";
constexpr const char* kContainerClass = "Modules.Core.Modules.Scripts.ReworkModules.Container";

std::out_of_range NotFound(const char* what, std::string_view name) {
    return std::out_of_range(platform::Format("{0} '{1}' not found", what, name));
}

}  // namespace

Module* ModulesContainer::TryGetModule(std::string_view moduleName) const {
    const Container* record = TryGetContainer(moduleName);
    return record != nullptr ? record->Module : nullptr;
}

// Searches the list, comparing each module's current TypeName. The pointer leads into the list, so
// it must not be kept past the removal of that module.
const Container* ModulesContainer::TryGetContainer(std::string_view moduleName) const {
    for (const Container& record : m_moduleContainers) {
        if (record.Module != nullptr && record.Module->TypeName() == moduleName) {
            return &record;
        }
    }
    return nullptr;
}

Module& ModulesContainer::GetModule(std::string_view moduleName) const {
    Module* module = TryGetModule(moduleName);
    if (module == nullptr) {
        throw NotFound(kModuleClass, moduleName);
    }
    return *module;
}

const Container& ModulesContainer::GetContainer(std::string_view moduleName) const {
    const Container* record = TryGetContainer(moduleName);
    if (record == nullptr) {
        throw NotFound(kContainerClass, moduleName);
    }
    return *record;
}

// Points to the map's own copy of the record, not to the one in the list that the lookup by name
// returns.
const Container* ModulesContainer::GetContainer(const Module& module) const {
    auto it = m_moduleContainerMap.find(&module);
    return it != m_moduleContainerMap.end() ? &it->second : nullptr;
}

Module* ModulesContainer::GetModule(const platform::Container& context) const {
    auto it = m_sceneContextModules.find(&context);
    return it != m_sceneContextModules.end() ? it->second : nullptr;
}

// If several modules are shown, the one registered first is returned.
Module* ModulesContainer::GetActiveModule() const {
    for (const Container& record : m_moduleContainers) {
        if (record.Module != nullptr && record.Module->IsShowed.Value()) {
            return record.Module;
        }
    }
    return nullptr;
}

// record.Module must not be null. The name is checked before anything is written, so a refused
// duplicate leaves all four collections as they were.
void ModulesContainer::Add(const Container& record, const platform::Container& context) {
    const std::string name = record.Module->TypeName();
    if (m_moduleNameContainerMap.contains(name)) {
        throw std::invalid_argument(platform::Format("a module named '{0}' is already registered", name));
    }
    m_moduleContainers.push_back(record);
    m_moduleContainerMap[record.Module] = record;
    m_moduleNameContainerMap.emplace(name, record);
    m_sceneContextModules[&context] = record.Module;
}

// Takes the module out of the register and returns it without destroying it. An unknown context
// gives nullptr, so a repeated call changes nothing.
Module* ModulesContainer::Remove(const platform::Container& context) {
    auto it = m_sceneContextModules.find(&context);
    if (it == m_sceneContextModules.end()) {
        return nullptr;
    }
    Module* module = it->second;
    m_sceneContextModules.erase(it);
    m_moduleContainerMap.erase(module);
    // Finds the entry by the module's address, without asking the module for its name. The loop
    // must stop after the erase, which invalidates the iterator.
    for (auto named = m_moduleNameContainerMap.begin(); named != m_moduleNameContainerMap.end(); ++named) {
        if (named->second.Module == module) {
            m_moduleNameContainerMap.erase(named);
            break;
        }
    }
    std::erase_if(m_moduleContainers, [module](const Container& record) { return record.Module == module; });
    return module;
}

}  // namespace skrivo
