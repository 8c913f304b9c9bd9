/*
 * Ties the two currency classes to the type names that saved records carry, through the given
 * registry.
 */
#include "player_data/save_types.h"

#include "player_data/item.h"

namespace skrivo::save_types {

void RegisterPlayerDataSaveTypes(platform::JsonTypeRegistry& registry) {
    registry.Register<CoinsCurrency>(std::string(kCoinsCurrency));
    registry.Register<CrystalsCurrency>(std::string(kCrystalsCurrency));
}

}  // namespace skrivo::save_types
