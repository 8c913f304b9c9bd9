#pragma once
// The stored format pinned by hand: the preference key of every saved record and the integer
// preferences, written out here rather than read from the code, so that a renamed class or a
// moved constant cannot silently move a player's record to another key.

#include <string_view>

namespace skrivo::save_keys {

inline constexpr std::string_view kUser = "Modules.Core.Modules.Scripts.Model.User.User";
inline constexpr std::string_view kGameData = "Modules.Core.Modules.Scripts.Model.GameData.GameDataModel";
inline constexpr std::string_view kGameCore = "Tarsel.GameCore.Main.DataModel";
inline constexpr std::string_view kGift = "Tarsel.Modules.Gift.DataModel";
inline constexpr std::string_view kShop = "Tarsel.Meta.Shop.DataModel";
inline constexpr std::string_view kTemporaryReward = "Tarsel.Meta.TemporaryReward.DataModel";
inline constexpr std::string_view kResultScreen = "Tarsel.Meta.ResultScreen.ResultScreenData";

inline constexpr std::string_view kAll[] = {kUser, kGameData,        kGameCore,    kGift,
                                            kShop, kTemporaryReward, kResultScreen};

inline constexpr std::string_view kSoundActive = "AudioManager_IsSoundActive";
inline constexpr std::string_view kMusicActive = "AudioManager_IsMusicActive";
inline constexpr std::string_view kVibroEnabled = "IsVibroEnabled";
inline constexpr std::string_view kRateUsAvailable = "is_rate_us_available";

inline constexpr std::string_view kAllIntegers[] = {kSoundActive, kMusicActive, kVibroEnabled,
                                                    kRateUsAvailable};

}  // namespace skrivo::save_keys
