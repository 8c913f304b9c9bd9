#pragma once
// The result screen after every level, won or failed: a module shown by name with the level's
// outcome (ShowArgs). It has no logic of its own; its interface (ResultScreenModuleUi) runs the
// configured sequence of screens.

#include "framework/modules/module.h"
#include "framework/modules/module_bindings.h"
#include "game_flow/result_screen_args.h"

namespace skrivo {

class ResultScreenModule final
    : public ModuleBindings<ResultScreenModule, ModuleWithArgs<ResultScreenShowArgs>> {
public:
    using ShowArgs = ResultScreenShowArgs;
    static constexpr const char* ModuleName = "ResultScreenModule";
};

}  // namespace skrivo
