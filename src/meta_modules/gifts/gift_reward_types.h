#pragma once
// Makes the gifts' own classes known where they are read: the reward configurations of the gift
// list ("PencilGiftConfig", "CharacterGiftConfig") and the character item's "$type" in the save.

namespace platform {
class JsonTypeRegistry;
}  // namespace platform

namespace skrivo {

// Into RewardConfigTypes::Default(); doing it again changes nothing.
void RegisterGiftRewardTypes();
void RegisterGiftItemSaveTypes(platform::JsonTypeRegistry& registry);

}  // namespace skrivo
