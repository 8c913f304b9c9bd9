#pragma once
// `skrivo colour-test TEMPLATE [--taps X,Y;X,Y;...] [--screenshot OUT.png] [--size WxH]`:
// colours a picture template by tapping, one mask part per tap, to check its masks and
// points. In a window each click or tap colours; headless (or with --taps or --screenshot)
// the scripted taps are applied and the result is drawn offscreen. Tap positions are screen
// pixels from the top-left corner, as the screenshot shows them.
#include <ostream>
#include <span>
#include <string_view>

#include "app/app_environment.h"

namespace skrivo {

int RunColourTestCommand(std::span<const std::string_view> args, const AppEnvironment& environment,
                         std::ostream& out, std::ostream& err);

}  // namespace skrivo
