#pragma once
// The code a loading configuration may name: module installers and show validators, each under
// its type name. Every module registers its own from its folder (RegisterGiftsModule...), and
// the loader configuration reader looks them up.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/modules/module_show_validator.h"
#include "framework/modules/scriptable_module_installer.h"
#include "platform/core/json.h"

namespace skrivo {

class ModuleTypes {
public:
    using InstallerFactory = std::function<std::shared_ptr<ScriptableModuleInstaller>()>;
    // Reads the validator's fields from its JSON object; nullptr with `error` set when they are
    // wrong.
    using ValidatorFactory =
        std::function<std::shared_ptr<ModuleShowValidator>(const platform::Json& fields, std::string& error)>;

    void RegisterInstaller(std::string name, InstallerFactory factory);
    template <typename T>
    void RegisterInstaller(std::string name) {
        RegisterInstaller(std::move(name), [] { return std::make_shared<T>(); });
    }
    void RegisterValidator(std::string name, ValidatorFactory factory);
    // A validator without fields.
    template <typename T>
    void RegisterValidator(std::string name) {
        RegisterValidator(std::move(name),
                          [](const platform::Json&, std::string&) { return std::make_shared<T>(); });
    }

    // nullptr for an unknown name.
    std::shared_ptr<ScriptableModuleInstaller> CreateInstaller(std::string_view name) const;
    // nullptr with `error` set for an unknown name or wrong fields.
    std::shared_ptr<ModuleShowValidator> CreateValidator(std::string_view name, const platform::Json& fields,
                                                         std::string& error) const;

private:
    std::map<std::string, InstallerFactory, std::less<>> m_installers;
    std::map<std::string, ValidatorFactory, std::less<>> m_validators;
};

}  // namespace skrivo
