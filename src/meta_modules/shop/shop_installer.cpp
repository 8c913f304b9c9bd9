#include "meta_modules/shop/shop_installer.h"

#include "meta_modules/shop/shop_data_model.h"

namespace skrivo {

void ShopInstaller::OnInstallBindings() {
    BindData<ShopDataModel>();
}

void RegisterShopModule(ModuleTypes& types) {
    types.RegisterInstaller<ShopInstaller>(ShopInstaller::TypeName);
}

}  // namespace skrivo
