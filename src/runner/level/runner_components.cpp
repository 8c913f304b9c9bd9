/*
 * Fills the component registry with the classes a runner level is built from, from the level
 * controller and the runner to the track items. It has to run before templates that name these
 * classes are instantiated with the registry.
 */
#include "runner/level/runner_components.h"

#include "platform/templates/component_registry.h"
#include "runner/camera/camera_manager.h"
#include "runner/haptics/vibrate_manager.h"
#include "runner/level/skrivo_level_info.h"
#include "runner/level_items/level_items.h"
#include "runner/pencils/pencil.h"
#include "runner/pencils/pencil_model.h"
#include "runner/player/pencils_layout.h"
#include "runner/player/player_controller.h"

namespace skrivo {

void RegisterRunnerComponents(platform::ComponentRegistry& registry) {
    // The names are plain strings that the compiler does not compare with the classes. After
    // renaming a class, keep its string as it is, or change the templates too.
    registry.Register<SkrivoLevelInfo>("SkrivoLevelInfo");
    registry.Register<PlayerController>("PlayerController");
    registry.Register<PencilsLayout>("PencilsLayout");
    registry.Register<Pencil>("Pencil");
    registry.Register<PencilModel>("PencilModel");
    registry.Register<CameraManager>("CameraManager");
    registry.Register<VibrateManager>("VibrateManager");
    registry.Register<ApplyColorLevelItem>("ApplyColorLevelItem");
    registry.Register<CoinLevelItem>("CoinLevelItem");
    registry.Register<KeyLevelItem>("KeyLevelItem");
    registry.Register<BonusPencilLevelItem>("BonusPencilLevelItem");
    registry.Register<FinishTrigger>("FinishTrigger");
    registry.Register<FxController>("FxController");
    registry.Register<Highlight>("Highlight");
}

}  // namespace skrivo
