#pragma once
// After a level in which the runner picked up a bonus pencil, offers to keep its epic skin
// for good in exchange for a rewarded video. A plain module: the panel does the work; the
// validator lets it show only when the level just played recorded a temporary skin.

#include <memory>

#include "framework/modules/depended_ui.h"
#include "framework/modules/module.h"
#include "framework/modules/module_bindings.h"
#include "framework/modules/module_show_validator.h"
#include "ui/ui_panels.h"

namespace skrivo {

class ModulesController;
class TemporaryRewardDataModel;

class TemporaryRewardModule final : public ModuleBindings<TemporaryRewardModule, Module> {
public:
    static constexpr const char* kModuleName = "TemporaryRewardModule";

    // Shown only when TemporaryItems holds a skin id.
    class Validator final : public ModuleShowValidator {
    public:
        static constexpr const char* TypeName = "TemporaryRewardModuleValidator";
        void Inject(platform::Container& container) override;
        bool CanShow(const std::shared_ptr<AbstractArgs>& args = nullptr) override;

    private:
        std::shared_ptr<TemporaryRewardDataModel> m_temporaryData;
    };
};

// Shows the temporary reward panel while the module is shown, and hides the module when that
// panel has been hidden.
class TemporaryRewardModuleUi final
    : public ModuleBindings<TemporaryRewardModuleUi, ModuleUi<TemporaryRewardModule>> {
public:
    TemporaryRewardModuleUi() {
        m_startPanelRef = PanelAssetReference(Meta::UI::UIPanels::TemporaryRewardPanel);
    }

protected:
    void OnInject(platform::Container& container) override;
    void OnShow() override;
    void OnHide() override;

private:
    void OnPanelHidden(const std::string& panelId);

    std::shared_ptr<ModulesController> m_modulesController;
};

}  // namespace skrivo
