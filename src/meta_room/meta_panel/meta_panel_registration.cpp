/*
 * Ties two component classes to string names in the given registry; a template naming either one
 * depends on this exact spelling.
 */
#include "meta_room/meta_panel/meta_panel_registration.h"

#include "meta_room/meta_panel/meta_game_edit_item.h"
#include "meta_room/meta_panel/meta_game_panel.h"
#include "platform/templates/component_registry.h"

namespace skrivo {

void RegisterMetaPanelComponents(platform::ComponentRegistry& registry) {
    registry.Register<MetaGamePanel>("MetaGamePanel");
    registry.Register<MetaGameEditItem>("MetaGameEditItem");
}

}  // namespace skrivo
