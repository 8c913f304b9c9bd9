#pragma once
// The "$type" names of the item classes in saved records: the class's full name, a comma, a
// blank and the name of the code module that defines it. The names are those the stored
// records already carry, so they never change.

#include <string_view>

#include "platform/core/json_archive.h"

namespace skrivo::save_types {

inline constexpr std::string_view kCoinsCurrency =
    "Modules.Core.Modules.Scripts.Model.Item.Currency.CoinsCurrency, Tarsel.Core.Modules";
inline constexpr std::string_view kCrystalsCurrency =
    "Modules.Core.Modules.Scripts.Model.Item.Currency.CrystalsCurrency, Tarsel.Core.Modules";
inline constexpr std::string_view kShopItem = "Assets.Modules.Shop.ShopItem, tarsel-shop";
inline constexpr std::string_view kPencilItem = "PencilItem, game-main";
inline constexpr std::string_view kCharacterItem =
    "Tarsel.Modules.Gift.Examples.Items.CharacterItem, game-main";

// Registers the currencies. Modules that define item classes register theirs beside them
// (RegisterGameDataSaveTypes for the pencil skin, the shop and gift modules for theirs).
void RegisterPlayerDataSaveTypes(platform::JsonTypeRegistry& registry);

}  // namespace skrivo::save_types

namespace skrivo::save_keys {

// The preference keys of the records, one per data model (the holder's full class name).
inline constexpr std::string_view kUser = "Modules.Core.Modules.Scripts.Model.User.User";
inline constexpr std::string_view kGameData = "Modules.Core.Modules.Scripts.Model.GameData.GameDataModel";
inline constexpr std::string_view kGameCore = "Tarsel.GameCore.Main.DataModel";
inline constexpr std::string_view kGift = "Tarsel.Modules.Gift.DataModel";
inline constexpr std::string_view kShop = "Tarsel.Meta.Shop.DataModel";
inline constexpr std::string_view kTemporaryReward = "Tarsel.Meta.TemporaryReward.DataModel";
inline constexpr std::string_view kResultScreen = "Tarsel.Meta.ResultScreen.ResultScreenData";

inline constexpr std::string_view kAll[] = {kUser, kGameData,        kGameCore,    kGift,
                                            kShop, kTemporaryReward, kResultScreen};

// Integer preferences, written directly (1 = on; 1 when missing).
inline constexpr std::string_view kSoundActive = "AudioManager_IsSoundActive";
inline constexpr std::string_view kMusicActive = "AudioManager_IsMusicActive";
inline constexpr std::string_view kVibroEnabled = "IsVibroEnabled";
inline constexpr std::string_view kRateUsAvailable = "is_rate_us_available";

inline constexpr std::string_view kAllIntegers[] = {kSoundActive, kMusicActive, kVibroEnabled,
                                                    kRateUsAvailable};

}  // namespace skrivo::save_keys
