#pragma once
// The bot plays many times faster than real time. The ads proxy measures the pause it keeps
// between two rewarded videos on its clock; in a simulation that clock is the World's
// unscaled time, so that the pause lasts as long in game seconds as it does for a player.
//
//   UseGameClockForAds(*boot.ProjectContainer(), boot.GetWorld());

namespace platform {
class Container;
class World;
}  // namespace platform

namespace skrivo {

// Sets the proxy's clock to `world`'s time; false when the bound IAds has no proxy over it.
bool UseGameClockForAds(platform::Container& container, const platform::World& world);

}  // namespace skrivo
