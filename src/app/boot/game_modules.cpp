#include "app/boot/game_modules.h"

#include "app/boot/pencils_game_core_module.h"
#include "meta_modules/gifts/gifts_installer.h"
#include "meta_modules/result_screen/result_screen_installer.h"
#include "meta_modules/shop/shop_installer.h"
#include "meta_modules/temporary_reward/offer/temporary_reward_registration.h"

namespace skrivo {

ModuleTypes GameModuleTypes(std::shared_ptr<GameCoreConfig> gameCore) {
    ModuleTypes types;
    RegisterPencilsGameCoreModule(types, std::move(gameCore));
    RegisterResultScreenModule(types);
    RegisterGiftsModule(types);
    RegisterShopModule(types);
    RegisterTemporaryRewardModule(types);
    return types;
}

}  // namespace skrivo
