#pragma once
// The framework's panel constants (Meta::UI::UIPanels) by name: a sequence step names a panel
// template by its constant's name ("GiftsPanel") and is shown by its key.

#include <map>
#include <string>

namespace skrivo {

std::map<std::string, std::string> FrameworkPanelsIds();

}  // namespace skrivo
