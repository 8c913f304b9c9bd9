/*
 * Gates the offer on the recorded temporary items and ties the module's life to that of its panel.
 * While the module is shown it listens to the UI manager's hide event, and the hiding of its own
 * panel hides the module in turn.
 */
#include "meta_modules/temporary_reward/offer/temporary_reward_module.h"

#include "framework/modules/modules_controller.h"
#include "meta_modules/temporary_reward/temporary_reward_data_model.h"
#include "platform/core/container.h"
#include "ui/ui_manager.h"

namespace skrivo {

void TemporaryRewardModule::Validator::Inject(platform::Container& container) {
    m_temporaryData = container.Resolve<TemporaryRewardDataModel>();
}

bool TemporaryRewardModule::Validator::CanShow(const std::shared_ptr<AbstractArgs>&) {
    return !m_temporaryData->Data().TemporaryItems.empty();
}

void TemporaryRewardModuleUi::OnInject(platform::Container& container) {
    ModuleUi::OnInject(container);
    m_modulesController = container.Resolve<ModulesController>();
}

void TemporaryRewardModuleUi::OnShow() {
    ModuleUi::OnShow();
    UiManager->EventPanelHide +=
        platform::Delegate<void(const std::string&)>::Bind(this, &TemporaryRewardModuleUi::OnPanelHidden);
}

// The handler comes off before the base call, so a panel hidden during that call cannot ask for
// the module to be hidden a second time. Removal relies on a delegate bound to the same object and
// method as in OnShow.
void TemporaryRewardModuleUi::OnHide() {
    UiManager->EventPanelHide -=
        platform::Delegate<void(const std::string&)>::Bind(this, &TemporaryRewardModuleUi::OnPanelHidden);
    ModuleUi::OnHide();
}

void TemporaryRewardModuleUi::OnPanelHidden(const std::string& panelId) {
    // The event carries the id of whichever panel was hidden, so other panels are filtered out.
    if (panelId == Meta::UI::UIPanels::TemporaryRewardPanel) {
        m_modulesController->HideModule(TemporaryRewardModule::kModuleName);
    }
}

}  // namespace skrivo
