#pragma once
// `skrivo bake-masks TEMPLATE [--parts N] [--layout horizontal|vertical|horizontal-blocks|
// vertical-blocks|sectors] [--accuracy PIXELS]`: bakes a picture template's masks headless.
#include <ostream>
#include <span>
#include <string_view>

#include "app/app_environment.h"

namespace skrivo {

// 0 when every mask was written, 1 when baking failed, 2 for a bad command line.
int RunBakeMasksCommand(std::span<const std::string_view> args, const AppEnvironment& environment,
                        std::ostream& out, std::ostream& err);

}  // namespace skrivo
