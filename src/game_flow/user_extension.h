#pragma once
// Which sub-level the player is on, from the progress kept in the User model.

#include <string>

namespace skrivo {

class GameCoreConfig;
class User;

namespace UserExtension {

// The id of the sub-level to load now: the current level's sub-level at CurrentSubLevel, or
// (logged as an error) its first sub-level when the index is past its list; empty when the
// level has no sub-levels at all.
std::string GetTargetLevelId(const User& user, const GameCoreConfig& config);

}  // namespace UserExtension

}  // namespace skrivo
