/*
 * Wires the gifts module into the program at three points. OnInstallBindings fills the container
 * with the command factory and the data model and extends the save format, RegisterGiftsModule
 * lets configurations name the installer and the validator, and RegisterGiftsComponents does so
 * for the components used in templates.
 */
#include "meta_modules/gifts/gifts_installer.h"

#include <string>

#include "meta_modules/gifts/equip_item_command.h"
#include "meta_modules/gifts/gift_item.h"
#include "meta_modules/gifts/gift_reward_types.h"
#include "meta_modules/gifts/gifts_data_model.h"
#include "meta_modules/gifts/gifts_module.h"
#include "meta_modules/gifts/gifts_module_ui.h"
#include "meta_modules/gifts/gifts_panel.h"
#include "meta_modules/gifts/skrivo_gifts_panel.h"
#include "platform/core/signal_bus.h"
#include "platform/templates/component_registry.h"
#include "player_data/state_transfer.h"

namespace skrivo {

void GiftsInstaller::OnInstallBindings() {
    // The signal bus is optional here: without one the signal is not declared and the other
    // bindings still go in.
    if (auto bus = Container().TryResolve<platform::SignalBus>()) bus->DeclareSignal<EquipItemSignal>();
    Container().BindFactory<EquipItemCommand, std::string, std::string>();
    BindData<GiftDataModel>();
    RegisterGiftItemSaveTypes(Container().Resolve<SaveFormatSchema>()->Types());
}

void RegisterGiftsModule(ModuleTypes& types) {
    types.RegisterInstaller<GiftsInstaller>(GiftsInstaller::TypeName);
    types.RegisterValidator<GiftsModule::Validator>(GiftsModule::Validator::TypeName);
}

void RegisterGiftsComponents(platform::ComponentRegistry& registry) {
    // These strings are the lookup keys for templates, so renaming one means changing the
    // templates that use it.
    registry.Register<GiftsModule>("GiftsModule");
    registry.Register<GiftsModuleUi>("GiftsModuleUi");
    registry.Register<GiftAnimatorEventListener>("GiftAnimatorEventListener");
    registry.Register<GiftRewardDisplay>("GiftRewardDisplay");
    registry.Register<GiftsPanel>("GiftsPanel");
    registry.Register<SkrivoGiftsPanel>("SkrivoGiftsPanel");
}

}  // namespace skrivo
