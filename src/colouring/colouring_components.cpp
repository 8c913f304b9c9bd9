/*
 * Fills a component registry with the colouring classes, pairing each type with the string it is
 * registered under. The code keeps no state of its own: everything goes into the registry passed
 * in. Registration has to come before a template that names one of these components is
 * instantiated.
 */
#include "colouring/colouring_components.h"

#include "colouring/bake_material.h"
#include "colouring/coloring_completed_fx.h"
#include "colouring/coloring_controller.h"
#include "colouring/coloring_fx.h"
#include "colouring/coloring_manager.h"
#include "colouring/coloring_part.h"
#include "colouring/coloring_part_mesh.h"
#include "colouring/pencil_case_item.h"
#include "colouring/pencil_case_panel.h"
#include "colouring/pencil_gun.h"
#include "colouring/pencil_gun_count_panel.h"
#include "colouring/pencil_gun_coloring_controller.h"
#include "colouring/pencil_gun_components_storage.h"
#include "colouring/pencil_gun_shooting_trigger.h"
#include "colouring/pencils_gun_aim.h"
#include "colouring/picture_model.h"
#include "colouring/test_coloring_controller.h"
#include "colouring/test_coloring_manager.h"
#include "platform/templates/component_registry.h"

namespace skrivo {

// Each string repeats its class name, but as a plain literal it does not follow a rename of the
// class. The abstract base IColoringController has no entry, while ColoringController and
// PencilGunColoringController, which derive from it, do. A new colouring component needs both its
// include and its line here.
void RegisterColouringComponents(platform::ComponentRegistry& registry) {
    registry.Register<ColoringPart>("ColoringPart");
    registry.Register<ColoringPartMesh>("ColoringPartMesh");
    registry.Register<TestColoringController>("TestColoringController");
    registry.Register<TestColoringManager>("TestColoringManager");
    registry.Register<BakeMaterial>("BakeMaterial");
    registry.Register<ColoringController>("ColoringController");
    registry.Register<ColoringFx>("ColoringFx");
    registry.Register<ColoringCompletedFx>("ColoringCompletedFx");
    registry.Register<ColoringManager>("ColoringManager");
    registry.Register<PencilCaseItem>("PencilCaseItem");
    registry.Register<PencilCasePanel>("PencilCasePanel");
    registry.Register<PencilGun>("PencilGun");
    registry.Register<PencilGunCountPanel>("PencilGunCountPanel");
    registry.Register<PictureModel>("PictureModel");
    registry.Register<PencilsGunAim>("PencilsGunAim");
    registry.Register<PencilGunShootingTrigger>("PencilGunShootingTrigger");
    registry.Register<PencilGunComponentsStorage>("PencilGunComponentsStorage");
    registry.Register<PencilGunColoringController>("PencilGunColoringController");
}

}  // namespace skrivo
