#pragma once
// The temporary-reward module's project-wide bindings: its data model (and so its record in
// the save format). Registered by name from offer/temporary_reward_registration.h.

#include "framework/modules/scriptable_module_installer.h"

namespace skrivo {

class TemporaryRewardInstaller final : public ScriptableModuleInstaller {
public:
    static constexpr const char* TypeName = "TemporaryRewardInstaller";

protected:
    void OnInstallBindings() override;
};

}  // namespace skrivo
