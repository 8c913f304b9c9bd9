/*
 * Registers the gallery's component types by name, which has to happen before templates that use
 * them are instantiated from this registry.
 */
#include "meta_room/room/room_registration.h"

#include "meta_room/room/decoration_item.h"
#include "meta_room/room/meta_game_controller.h"
#include "meta_room/room/picture_item.h"
#include "meta_room/room/room_controller.h"
#include "meta_room/room/room_floor.h"
#include "meta_room/room/scene_controller.h"
#include "platform/templates/component_registry.h"

namespace skrivo {

// The string is the name a type is registered under, separate from the C++ class name; keep it
// when renaming a class.
void RegisterRoomComponents(platform::ComponentRegistry& registry) {
    registry.Register<MetaGameController>("MetaGameController");
    registry.Register<SceneController>("SceneController");
    registry.Register<RoomController>("RoomController");
    registry.Register<RoomFloor>("RoomFloor");
    registry.Register<PictureItem>("PictureItem");
    registry.Register<DecorationItem>("DecorationItem");
    registry.Register<DecorationModel>("DecorationModel");
}

}  // namespace skrivo
