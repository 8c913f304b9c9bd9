#pragma once
// What loading configurations and templates of the temporary-reward module name: its installer
// and validator, and its component classes.

#include "framework/modules/module_types.h"

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

// The installer and the validator, by their type names.
void RegisterTemporaryRewardModule(ModuleTypes& types);
// The module, its interface, its panel and the pencil it shows.
void RegisterTemporaryRewardComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
