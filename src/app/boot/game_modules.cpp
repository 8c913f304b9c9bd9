/*
 * Collects the module types of the game into one table; the game core and result screen modules
 * take their configurations as the shared pointers held at the call, so the configurations must
 * have been loaded before it.
 */
#include "app/boot/game_modules.h"

#include "app/boot/game_configs.h"
#include "app/boot/pencils_game_core_module.h"
#include "meta_modules/gifts/gifts_installer.h"
#include "meta_modules/rate_us/rate_us_installer.h"
#include "meta_modules/result_screen/result_screen_installer.h"
#include "meta_modules/shop/shop_installer.h"
#include "meta_modules/temporary_reward/offer/temporary_reward_registration.h"

namespace skrivo {

ModuleTypes GameModuleTypes(const GameConfigs& configs) {
    ModuleTypes types;
    RegisterPencilsGameCoreModule(types, configs.gameCore);
    RegisterResultScreenModule(types, configs.resultScreen, configs.levelMultipliers);
    RegisterGiftsModule(types);
    RegisterShopModule(types);
    RegisterTemporaryRewardModule(types);
    RegisterRateUsModule(types);
    return types;
}

}  // namespace skrivo
