#pragma once
// How obstacles report data a level forgot to set: one error line that names the object by its
// place in the scene ("level_2_a/Glass Red/Pane") and the missing field, so a designer finds it.

#include <string>
#include <string_view>

namespace platform {
class Component;
class GameObject;
}  // namespace platform

namespace skrivo {

// The names from the scene's top object down to `object`, joined by "/".
std::string ObjectPath(const platform::GameObject& object);

// "<path>: <type>.<field> is not set".
void ReportMissingField(const platform::Component& component, std::string_view type, std::string_view field);

}  // namespace skrivo
