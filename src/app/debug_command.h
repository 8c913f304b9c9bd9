#pragma once
// `skrivo debug`: the debug console's options without a window. Boots the game headless over
// the saved data, then lists the options with their values, presses buttons and sets fields,
// in the order given, running the game for a moment after each so their effects land.
//
//   skrivo debug list
//   skrivo debug press Game/AddMoney set Game/LevelNumber 3 list

#include <ostream>
#include <span>
#include <string_view>

#include "app/app_environment.h"

namespace skrivo {

int RunDebugCommand(std::span<const std::string_view> args, const AppEnvironment& environment,
                    std::ostream& out, std::ostream& err);

}  // namespace skrivo
