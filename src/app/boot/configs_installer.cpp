#include "app/boot/configs_installer.h"

namespace skrivo {

void ConfigsInstaller::InstallBindings(platform::Container& container, const GameConfigs& configs) {
    container.Bind<CommonGameConfig, RemoteConfig>().FromInstance(configs.common);
    container.QueueForInject(configs.common);
    container.Bind<UpgradeParamsConfig>().FromInstance(configs.upgrades);
    container.Bind<ColorsConfig>().FromInstance(configs.colors);
    container.Bind<EpicPencilsConfig>().FromInstance(configs.epicPencils);
    container.Bind<ColoringConfig>().FromInstance(configs.coloring);
    container.QueueForInject(configs.upgrades);
    container.Bind<GiftsConfig>().FromInstance(configs.gifts);
    container.Bind<RateUsConfig>().FromInstance(configs.rateUs);
}

}  // namespace skrivo
