#include "meta_modules/gifts/gifts_installer.h"

#include "meta_modules/gifts/gifts_data_model.h"

namespace skrivo {

void GiftsInstaller::OnInstallBindings() {
    BindData<GiftDataModel>();
}

void RegisterGiftsModule(ModuleTypes& types) {
    types.RegisterInstaller<GiftsInstaller>(GiftsInstaller::TypeName);
}

}  // namespace skrivo
