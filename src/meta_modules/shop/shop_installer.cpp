/*
 * Binds the shop's data model and registers, under fixed string names, the installer, the show
 * validator and the component classes, so that configurations and templates can refer to them by
 * name.
 */
#include "meta_modules/shop/shop_installer.h"

#include "meta_modules/shop/shop_data_model.h"
#include "meta_modules/shop/shop_item_tile.h"
#include "meta_modules/shop/shop_module.h"
#include "meta_modules/shop/shop_module_ui.h"
#include "meta_modules/shop/shop_panel.h"
#include "platform/templates/component_registry.h"

namespace skrivo {

void ShopInstaller::OnInstallBindings() {
    BindData<ShopDataModel>();
}

void RegisterShopModule(ModuleTypes& types) {
    types.RegisterInstaller<ShopInstaller>(ShopInstaller::TypeName);
    types.RegisterValidator<ShopModule::Validator>(ShopModule::Validator::TypeName);
}

void RegisterShopComponents(platform::ComponentRegistry& registry) {
    // The string is the key templates use, so renaming it must go with the templates.
    registry.Register<ShopModule>("ShopModule");
    registry.Register<ShopModuleUi>("ShopModuleUi");
    registry.Register<ShopPanel>("ShopPanel");
    registry.Register<ui::ShopItem>("ShopItem");
}

}  // namespace skrivo
