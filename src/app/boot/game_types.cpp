/*
 * Registers the component classes and asset types that the game's data refers to. The components
 * go into the registry that template instantiation uses, and the asset types into the loader that
 * turns catalogue entries into objects. Both functions just pass their argument on to the
 * registration functions of the engine and the game's folders and keep no state. They have to run
 * before the data that depends on them is loaded or instantiated.
 */
#include "app/boot/game_types.h"

#include "colouring/colouring_components.h"
#include "framework/ads/ads_registration.h"
#include "framework/asset_provider/asset_types.h"
#include "framework/audio/audio_asset_type.h"
#include "framework/coins/coins_registration.h"
#include "framework/loading/loading_controller.h"
#include "framework/modules/prefab_module_installer.h"
#include "game_flow/debug/debug_registration.h"
#include "game_flow/game_flow_components.h"
#include "meta_modules/gifts/gifts_installer.h"
#include "meta_modules/rate_us/rate_us_installer.h"
#include "meta_modules/result_screen/result_screen_installer.h"
#include "meta_modules/shop/shop_installer.h"
#include "meta_modules/temporary_reward/offer/temporary_reward_registration.h"
#include "meta_room/hud/hud_registration.h"
#include "meta_room/meta_panel/meta_panel_registration.h"
#include "meta_room/room/room_registration.h"
#include "meta_room/tutorial/tutorial_registration.h"
#include "meta_room/upgrades/upgrades_registration.h"
#include "meta_room/visitors/visitors_registration.h"
#include "player_data/rewards_resources.h"
#include "platform/animation/animation_assets.h"
#include "platform/animation/animator.h"
#include "platform/camera_rig/virtual_camera.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_components.h"
#include "platform/spline/spline_path.h"
#include "platform/templates/component_registry.h"
#include "platform/ui/ui_registration.h"
#include "rendering/rendering_registration.h"
#include "runner/level/runner_components.h"
#include "runner/obstacles/obstacle_components.h"
#include "ui/ui_registration.h"

namespace skrivo {

// The engine's components come first, then the game's. The scene loader resolves the registry from
// its container to create the camera rig and the meta room, so it must be filled by then. A new
// component class needs its folder's registration function called here before a template can name
// it.
void RegisterGameComponents(platform::ComponentRegistry& registry) {
    platform::RegisterPhysicsComponents(registry);
    platform::RegisterAnimationComponents(registry);
    platform::RegisterCameraRigComponents(registry);
    platform::RegisterNavigationComponents(registry);
    platform::RegisterSplineComponents(registry);
    platform::RegisterRenderComponents(registry);
    platform::RegisterUiComponents(registry);
    RegisterGameFlowComponents(registry);
    RegisterGameFlowDebugComponents(registry);
    RegisterUiFrameworkComponents(registry);
    RegisterLoadingComponents(registry);
    // Registered directly under a literal name, unlike the others. Templates refer to the class by
    // this text, so changing it means changing the data too.
    registry.Register<PrefabModuleInstaller>("PrefabModuleInstaller");
    RegisterRunnerComponents(registry);
    RegisterObstacleComponents(registry);
    RegisterAdsComponents(registry);
    RegisterCoinsComponents(registry);
    RegisterColouringComponents(registry);
    RegisterHudComponents(registry);
    RegisterUpgradesComponents(registry);
    RegisterTutorialComponents(registry);
    RegisterRoomComponents(registry);
    RegisterRewardComponents(registry);
    RegisterMetaPanelComponents(registry);
    RegisterVisitorsComponents(registry);
    RegisterRenderingComponents(registry);
    RegisterShopComponents(registry);
    RegisterTemporaryRewardComponents(registry);
    RegisterResultScreenComponents(registry);
    RegisterGiftsComponents(registry);
    RegisterRateUsComponents(registry);
}

// Call this before the first load of such assets: the scene and interface code ask for typed
// objects, such as templates and the flow graph, and treat a null as a failed load.
void RegisterGameAssetTypes(platform::AssetLoader& loader, platform::TextureDecoding textures) {
    platform::RegisterAnimationAssetTypes(loader);
    // The texture decoding choice concerns the render types alone; callers that pass none get
    // decoding on load.
    platform::RegisterRenderAssetTypes(loader, textures);
    RegisterTemplateAssetType(loader);
    RegisterAudioAssetType(loader);
}

}  // namespace skrivo
