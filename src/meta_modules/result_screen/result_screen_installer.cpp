#include "meta_modules/result_screen/result_screen_installer.h"

#include "meta_modules/result_screen/result_screen_data_model.h"

namespace skrivo {

void ResultScreenInstaller::OnInstallBindings() {
    BindData<ResultScreenData>();
}

void RegisterResultScreenModule(ModuleTypes& types) {
    types.RegisterInstaller<ResultScreenInstaller>(ResultScreenInstaller::TypeName);
}

}  // namespace skrivo
