#pragma once
// Makes the room scene's components known to templates.

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace skrivo {

void RegisterRoomComponents(platform::ComponentRegistry& registry);

}  // namespace skrivo
