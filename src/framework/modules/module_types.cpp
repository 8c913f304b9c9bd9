/*
 * Maps type names to factories, so that configuration text can choose which installer or validator
 * is made. Registration has to come before the configurations are read.
 */
#include "framework/modules/module_types.h"

namespace skrivo {

// Registering a name again replaces the earlier factory.
void ModuleTypes::RegisterInstaller(std::string name, InstallerFactory factory) {
    m_installers[std::move(name)] = std::move(factory);
}

void ModuleTypes::RegisterValidator(std::string name, ValidatorFactory factory) {
    m_validators[std::move(name)] = std::move(factory);
}

std::shared_ptr<ScriptableModuleInstaller> ModuleTypes::CreateInstaller(std::string_view name) const {
    auto it = m_installers.find(name);
    return it != m_installers.end() ? it->second() : nullptr;
}

std::shared_ptr<ModuleShowValidator> ModuleTypes::CreateValidator(std::string_view name,
                                                                  const platform::Json& fields,
                                                                  std::string& error) const {
    auto it = m_validators.find(name);
    if (it == m_validators.end()) {
        error = "unknown validator '" + std::string(name) + "'";
        return nullptr;
    }
    auto validator = it->second(fields, error);
    // Guarantees a reason for every null result, even from a factory that gave none, because
    // ReadLoaderConfigs prints it in its log line.
    if (!validator && error.empty()) {
        error = "the validator '" + std::string(name) + "' could not be made";
    }
    return validator;
}

}  // namespace skrivo
