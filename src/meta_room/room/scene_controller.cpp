/*
 * Runs the gallery: it builds the rooms from templates, shows the furthest unlocked one, and turns
 * taps and panel choices into uncovering a picture, changing rooms or a close-up with the shop. A
 * close-up goes from EnterCloseUp through OpenShop to OnShopClosed and BackToBrowsing, with
 * routines waiting out the camera blends in between. m_activeCamera is set while the camera moves
 * and m_isShopping while the shop is open, and taps in the room are ignored during both. Inject
 * must precede CreateRooms, and DeInitialize gives the lights and the blend time back to the
 * level.
 */
#include "meta_room/room/scene_controller.h"

#include "colouring/primary_pointer.h"
#include "framework/modules/module.h"
#include "framework/modules/modules_controller.h"
#include "meta_room/meta_panel/meta_game_panel_data.h"
#include "meta_room/passive_income/passive_income_config.h"
#include "meta_room/room/decoration_item.h"
#include "meta_room/room/picture_item.h"
#include "meta_room/room/room_controller.h"
#include "meta_room/room/room_styles.h"
#include "meta_room/room/shop_show_args.h"
#include "meta_room/room/visitor_slots.h"
#include "platform/assets/loaded_assets.h"
#include "platform/camera_rig/camera_brain.h"
#include "platform/camera_rig/virtual_camera.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/scene/game_object.h"
#include "platform/scene/wait.h"
#include "platform/scene/world.h"
#include "platform/services/publisher_ads.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/ui_system.h"
#include "player_data/rewards_resources.h"
#include "player_data/user.h"
#include "runner/game_data/game_data.h"
#include "ui/ui_manager.h"
#include "ui/ui_panels.h"

namespace skrivo {

namespace {

void SetLightOn(platform::Light* light, bool on) {
    if (light != nullptr) light->SetEnabled(on);
}

}  // namespace

// Zero is also the answer for a missing mixing camera or a camera that is not its child, so a
// result of 0 does not prove a match.
int32_t CameraIndex(const platform::MixingCamera* mixing, const platform::VirtualCamera* camera) {
    if (mixing == nullptr) return 0;
    const std::vector<platform::VirtualCamera*> children = mixing->GetChildCameras();
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i] == camera) return static_cast<int32_t>(i);
    return 0;
}

// m_blendTime sets the camera blend, the waits before and after the shop and the fade between
// rooms, so these steps stay in time with each other.
void SceneController::Describe(platform::FieldList<SceneController>& fields) {
    fields.Add("m_sceneLightComponent", &SceneController::m_sceneLightComponent);
    fields.Add("m_metaGameLightComponent", &SceneController::m_metaGameLightComponent);
    fields.Add("m_rooms", &SceneController::m_rooms);
    fields.Add("m_roomTemplates", &SceneController::m_roomTemplates);
    fields.Add("m_roomSpacing", &SceneController::m_roomSpacing);
    fields.Add("m_cameraComponent", &SceneController::m_cameraComponent);
    fields.Add("m_mixingCamera", &SceneController::m_mixingCamera);
    fields.Add("m_blendTime", &SceneController::m_blendTime);
    fields.Add("m_visitorsReactions", &SceneController::m_visitorsReactions);
}

// The modules, the passive income configuration and the ads service are optional and resolved with
// TryResolve; the user, the panels and the game data are required.
void SceneController::Inject(platform::Container& container) {
    m_user = container.Resolve<User>();
    m_uiManager = container.Resolve<UIManager>();
    m_gameData = container.Resolve<GameDataModel>();
    m_modulesController = container.TryResolve<ModulesController>();
    m_passiveIncomeConfig = container.TryResolve<PassiveIncomeConfig>();
    // A default configuration stands in, so Initialize can hand over a non-null one.
    if (!m_passiveIncomeConfig) m_passiveIncomeConfig = std::make_shared<PassiveIncomeConfig>();
    m_publisherAds = container.TryResolve<platform::IPublisherAds>();
    m_container = &container;
}

// Null leaves the present camera or light as it is. Call this before Initialize, which switches
// the light and looks for the brain on the camera.
void SceneController::SetLevelRig(platform::Camera* camera, platform::Light* sceneLight) {
    if (camera != nullptr) m_cameraComponent = camera;
    if (sceneLight != nullptr) m_sceneLightComponent = sceneLight;
}

void SceneController::Awake() {
    CreateRooms();
}

// Reached from both Awake and Initialize, whichever comes first; the flag keeps the rooms from
// being built twice.
void SceneController::CreateRooms() {
    if (m_roomsCreated) return;
    m_roomsCreated = true;
    auto assets = m_container != nullptr ? m_container->TryResolve<platform::LoadedAssets>() : nullptr;
    platform::TemplateInstantiator instantiator(*m_container->Resolve<platform::ComponentRegistry>());
    for (size_t i = 0; i < m_roomTemplates.size(); ++i) {
        const platform::AssetRef& ref = m_roomTemplates[i];
        const platform::Asset* asset = assets ? assets->Find(ref, "template", "SceneController") : nullptr;
        auto source = asset != nullptr ? asset->ShareObject<const platform::Template>() : nullptr;
        if (!source) {
            platform::Log::Error("Room template {0} ('{1}') is not loaded; the gallery goes on without it", i,
                                 ref.key);
            // A failed template costs its own room and no other.
            continue;
        }
        platform::InstantiateOptions options;
        options.parent = &GetTransform();
        // Spacing follows the rooms built so far, not the template index, so a failed template
        // leaves no gap: if the list starts empty and the second of three templates fails, the
        // third room stands at one spacing.
        options.position = GetTransform().GetPosition() + m_roomSpacing * static_cast<float>(m_rooms.size());
        // A template that does not instantiate has named its faults already.
        platform::GameObject* room = instantiator.Instantiate(*source, GetWorld(), *m_container, options);
        if (room == nullptr) continue;
        auto* controller = room->GetComponent<RoomController>();
        if (controller == nullptr) {
            platform::Log::Error("Room template {0} ('{1}') has no RoomController; left out", i, ref.key);
            // The instance already exists in the world, so it has to be destroyed when it is not
            // going to be used.
            GetWorld().Destroy(room);
            continue;
        }
        // The place in this list is the room index used for cameras, panel data and progress.
        m_rooms.push_back(controller);
    }
    // Child i of the room mixing camera shows room i.
    for (RoomController* room : m_rooms)
        if (room->RoomCamera() != nullptr && m_mixingCamera != nullptr)
            room->RoomCamera()->GetTransform().SetParent(&m_mixingCamera->GetTransform(), true);
}

// Swaps the level's lighting and camera setup for the gallery's, lays out the rooms and then opens
// the panels. The rooms have to be laid out before ShowMetaPanel, which reads the current room and
// the highest unlocked index.
void SceneController::Initialize() {
    CreateRooms();
    m_isCanShopping = true;
    m_isCanPlay = true;
    SetLightOn(m_sceneLightComponent, false);
    SetLightOn(m_metaGameLightComponent, true);
    m_brain =
        m_cameraComponent != nullptr ? m_cameraComponent->GetComponent<platform::CameraBrain>() : nullptr;
    if (m_brain != nullptr) {
        platform::CameraBlendDefinition blend = m_brain->GetDefaultBlend();
        // Kept so that DeInitialize can give the level its own blend time back.
        m_levelBlendTime = blend.duration;
        // The room appears at once; the moves inside it blend.
        blend.duration = 0.0f;
        m_brain->SetDefaultBlend(blend);
        // The routine lifts the zero duration after two frames, by which time LayOutRooms has
        // switched the cameras.
        StartRoutine(UseRoomBlend());
        m_brain->AddCamera(m_mixingCamera);
        for (RoomController* room : m_rooms) {
            m_brain->AddCamera(room->PictureMixingCamera());
            m_brain->AddCamera(room->DecorationMixingCamera());
        }
    }
    if (m_visitorsReactions != nullptr) m_visitorsReactions->Initialize();
    if (auto styles = m_container->TryResolve<RewardsResourcesManager>())
        RoomStyles::ReportRetiredStyles(*m_user, *styles);
    LayOutRooms();
    m_passiveIncomeController.Init(m_passiveIncomeConfig, m_gameData);
    ShowMetaPanel(false, true);
    m_uiManager->ShowPanel(UIPanels::CoinsPanel);
}

// Changes the duration alone and keeps the other settings of the brain's default blend.
platform::Routine SceneController::UseRoomBlend() {
    co_await platform::NextFrame();
    co_await platform::NextFrame();
    if (m_brain == nullptr) co_return;
    platform::CameraBlendDefinition blend = m_brain->GetDefaultBlend();
    blend.duration = m_blendTime;
    m_brain->SetDefaultBlend(blend);
}

// Starts each room and picks the one to show first. With rooms 0 and 1 unlocked out of three, the
// highest index becomes 1 and the view opens on room 1.
void SceneController::LayOutRooms() {
    m_currentRoom = m_rooms.empty() ? nullptr : m_rooms.front();
    for (size_t r = 0; r < m_rooms.size(); ++r) {
        RoomController* room = m_rooms[r];
        room->Initialize(*this, static_cast<int32_t>(r));
        // Both close-up cameras start switched off, which leaves the view to the room mixing
        // camera.
        SwitchCamera(room->PictureMixingCamera(), false);
        SwitchCamera(room->DecorationMixingCamera(), false);
        if (room->UnlockRoom()) {
            // The highest unlocked index counts, even if a room before it is still locked.
            m_maxRoomIndex = std::max(m_maxRoomIndex, static_cast<int32_t>(r));
            m_currentRoom = room;
        }
    }
    if (m_mixingCamera != nullptr) {
        // The weight from an earlier visit is cleared first, so that two rooms do not share the
        // view.
        m_mixingCamera->SetWeight(m_currentRoomCameraIndex, 0.0f);
        m_currentRoomCameraIndex = std::min(m_maxRoomIndex, static_cast<int32_t>(m_rooms.size()) - 1);
        // With no rooms the minimum above is -1, and 0 keeps the camera index valid as a number.
        if (m_currentRoomCameraIndex < 0) m_currentRoomCameraIndex = 0;
        m_mixingCamera->SetWeight(m_currentRoomCameraIndex, 1.0f);
        // Taken again from the camera index, so the current room and the weighted camera agree.
        m_currentRoom = m_rooms.empty() ? nullptr : m_rooms[static_cast<size_t>(m_currentRoomCameraIndex)];
        SwitchCamera(m_mixingCamera, true);
    }
}

// Routines are stopped first, because one still waiting could open the shop or show the panel
// after the state below is cleared. The rooms stay built, so a later Initialize uses them again.
void SceneController::DeInitialize() {
    m_pending.Reset();
    StopAllRoutines();
    if (m_visitorsReactions != nullptr) m_visitorsReactions->DeInitialize();
    for (RoomController* room : m_rooms) room->DeInitialize();
    m_currentRoom = nullptr;
    m_currentPicture = nullptr;
    m_currentDecor = nullptr;
    m_activeCamera = nullptr;
    m_isShopping = false;
    // The flags tell which of the two listeners is still attached if the gallery goes while the
    // shop is opening or open.
    if (m_modulesController) {
        if (m_listensToShow)
            m_modulesController->OnModuleShowEvent.Remove(
                platform::Delegate<void(Module&)>::Bind(this, &SceneController::OnModuleShow));
        if (m_listensToHide)
            m_modulesController->OnModuleHideEvent.Remove(
                platform::Delegate<void(Module&)>::Bind(this, &SceneController::OnModuleHide));
    }
    m_listensToShow = m_listensToHide = false;
    // The panel's data holds callbacks and pointers into this controller, so it is hidden along
    // with the gallery.
    if (m_uiManager->TryGetPanel(UIPanels::MetaGamePanel) != nullptr)
        m_uiManager->HidePanel(UIPanels::MetaGamePanel);
    SetLightOn(m_sceneLightComponent, true);
    SetLightOn(m_metaGameLightComponent, false);
    // The level's camera cuts as it always did.
    if (m_brain != nullptr) {
        platform::CameraBlendDefinition blend = m_brain->GetDefaultBlend();
        blend.duration = m_levelBlendTime;
        m_brain->SetDefaultBlend(blend);
    }
}

// Safe to call repeatedly in any browsing state: an existing panel gets fresh data and is not
// opened a second time.
void SceneController::ShowMetaPanel(bool isItemSelected, bool isVisible) {
    auto data = GetMetaPanelData(isItemSelected, isVisible);
    if (m_uiManager->TryGetPanel(UIPanels::MetaGamePanel) != nullptr)
        m_uiManager->UpdatePanel(UIPanels::MetaGamePanel, data);
    else
        m_uiManager->ShowPanel(UIPanels::MetaGamePanel, data);
}

// Builds a new snapshot of the current room, so call ShowMetaPanel again after the room or the
// waiting picture changes.
std::shared_ptr<MetaGamePanelData> SceneController::GetMetaPanelData(bool isItemSelected, bool isVisible) {
    auto data = std::make_shared<MetaGamePanelData>();
    data->IsVisible = isVisible;
    data->IsItemSelected = isItemSelected;
    if (m_currentRoom != nullptr) {
        // Unfinished pictures are left out, while decorations are listed whether or not anything
        // is finished.
        for (PictureItem* picture : m_currentRoom->Pictures())
            if (picture != nullptr && picture->IsUnlock()) data->GalleryItems.push_back(picture);
        for (DecorationItem* decoration : m_currentRoom->Decorations())
            if (decoration != nullptr) data->GalleryItems.push_back(decoration);
    }
    // This is the highest index, not a count: 2 means that rooms 0 to 2 can be reached.
    data->MaxRooms = m_maxRoomIndex;
    data->CurrentRoom = RoomIndex(m_currentRoom);
    data->OnChangeRoom = [this](int32_t index) { OnChangeRoom(index); };
    data->OnSelectItem = [this](const std::string& uiId) { OnSelectItem(uiId); };
    // The tutorial points at the waiting picture, and ends once that picture is uncovered or when
    // it hangs in another room.
    data->IsTutorial = WaitingPicture() != nullptr;
    data->TutorialPosition = GetTutorialPosition();
    data->PassiveIncomeController = &m_passiveIncomeController;
    data->SceneController = this;
    return data;
}

// A null or unknown room gives 0, the same as the first room.
int32_t SceneController::RoomIndex(const RoomController* room) const {
    for (size_t i = 0; i < m_rooms.size(); ++i)
        if (m_rooms[i] == room) return static_cast<int32_t>(i);
    return 0;
}

// Looks in the current room alone; -1 in the saved data means that nothing waits, while 0 is a
// real picture index.
PictureItem* SceneController::WaitingPicture() const {
    const int32_t waiting = m_gameData->Data().LastUnlockPictureId;
    if (waiting == -1 || m_currentRoom == nullptr) return nullptr;
    for (PictureItem* picture : m_currentRoom->Pictures())
        if (picture != nullptr && picture->PictureId() == waiting) return picture;
    return nullptr;
}

platform::Vec3 SceneController::GetTutorialPosition() const {
    PictureItem* waiting = WaitingPicture();
    return waiting != nullptr ? waiting->GetTransform().GetPosition() : platform::Vec3{};
}

// A tap counts when the pointer is released.
void SceneController::Update() {
    const PrimaryPointer pointer = PrimaryPointer::Read(GetWorld().GetInput());
    if (pointer.up) OnTap(pointer.position);
}

void SceneController::OnTap(platform::Vec2 screenPoint) {
    if (platform::UiSystem::Of(GetWorld()).IsPointerOverUI(screenPoint)) return;
    // A tap is dropped while the shop is open, while the camera moves and before there is any
    // progress.
    if (m_isShopping || m_activeCamera != nullptr || !m_gameData->Data().Progress) return;
    if (m_cameraComponent == nullptr) return;
    platform::RaycastHit hit;
    if (!platform::PhysicsSystem::Of(GetWorld())
             .Raycast(m_cameraComponent->ScreenPointToRay(screenPoint), hit))
        return;
    platform::GameObject* object = hit.transform != nullptr ? hit.transform->GetGameObject() : nullptr;
    if (object == nullptr) return;
    // The ray may hit a part deep inside a frame's model, so the item is looked for among the
    // parents; a picture is tried before a decoration.
    if (auto* picture = object->GetComponentInParent<PictureItem>()) {
        OnSelectPicture(*picture);
    } else if (auto* decoration = object->GetComponentInParent<DecorationItem>()) {
        OnSelectDecoration(*decoration);
    }
}

void SceneController::ReportDesignEvent(const char* sort, const char* position) {
    if (m_publisherAds) m_publisherAds->LogDesignEvent(platform::DesignEvent{sort, "click", position});
}

// Uncovers the picture if it is the waiting one, else opens its close-up. The event goes out
// before the checks, so refused choices are reported too.
void SceneController::OnSelectPicture(PictureItem& picture) {
    ReportDesignEvent("User-Processes", "Frame2");
    if (!m_isCanShopping) return;
    GameData& data = m_gameData->Data();
    if (picture.NeedUnlock()) {
        // Index 0 is the first picture; this has to be read before the next line overwrites it
        // with -1.
        if (data.LastUnlockPictureId == 0) m_passiveIncomeController.FirstPictureOpened();
        data.LastUnlockPictureId = -1;
        // The saved index is already -1 here, so the refreshed panel no longer shows the tutorial.
        ShowMetaPanel(false, true);
        if (m_currentRoom != nullptr) m_currentRoom->UnlockPicture(picture);
        picture.UnlockPicture();
        m_gameData->Save();
        return;
    }
    // While a picture waits in this room, the other frames do not open: it has to be uncovered
    // first.
    if (picture.IsUnlocking() || WaitingPicture() != nullptr) return;
    // The same limit as in RoomController::Initialize: with a progress id of 3, picture 3 and
    // those after it are refused.
    if (!data.Progress || picture.PictureId() >= data.Progress->Id) return;
    m_currentPicture = &picture;
    EnterCloseUp(m_currentRoom != nullptr ? m_currentRoom->PictureMixingCamera() : nullptr, picture.Camera(),
                 ShopItemType::Frame);
}

// A waiting picture blocks decorations as well, so the tutorial cannot be bypassed through them.
void SceneController::OnSelectDecoration(DecorationItem& decoration) {
    ReportDesignEvent("User-Processes", "Frame1");
    if (!m_isCanShopping || WaitingPicture() != nullptr) return;
    m_currentDecor = &decoration;
    EnterCloseUp(m_currentRoom != nullptr ? m_currentRoom->DecorationMixingCamera() : nullptr,
                 decoration.Camera(), decoration.ItemType());
}

// Moves the view to one item and opens the shop once the blend is over. The caller sets
// m_currentPicture or m_currentDecor beforehand, since the shop's arguments are built from them.
void SceneController::EnterCloseUp(platform::MixingCamera* itemMixing, platform::VirtualCamera* itemCamera,
                                   ShopItemType shopType) {
    // Must not be null unless there is no camera at all: a set value is what holds back taps and
    // room changes during the move.
    m_activeCamera = itemCamera != nullptr ? itemCamera : m_mixingCamera;
    m_isCanPlay = false;
    ShowMetaPanel(true, false);
    if (itemMixing != nullptr) {
        // Clearing first leaves one child with weight 1, whichever item was looked at before.
        ClearWeights(itemMixing);
        itemMixing->SetWeight(CameraIndex(itemMixing, itemCamera), 1.0f);
    }
    // Turning the room camera off and the item's on is what makes the brain blend from one to the
    // other.
    SwitchCamera(m_mixingCamera, false);
    SwitchCamera(itemMixing, true);
    m_pending = StartRoutine(OpenShopAfterBlend(shopType));
}

platform::Routine SceneController::OpenShopAfterBlend(ShopItemType type) {
    co_await platform::WaitForSeconds(m_blendTime);
    // OpenShop sets m_isShopping before m_activeCamera is cleared, so there is no moment at which
    // a tap gets through.
    OpenShop(type);
    m_activeCamera = nullptr;
}

// Describes the chosen item to the shop module and waits for it to show and later hide.
void SceneController::OpenShop(ShopItemType type) {
    m_isShopping = true;
    auto args = std::make_shared<ShopModuleShowArgs>();
    args->ItemType = type;
    // The picture is tested first; its style belongs to a picture index, whereas a decoration's
    // belongs to a room index.
    if (m_currentPicture != nullptr) {
        args->DefaultSkin = m_currentPicture->DefaultSkin();
        args->ExtId = m_currentPicture->PictureId();
    } else if (m_currentDecor != nullptr) {
        args->DefaultSkin = m_currentDecor->DefaultSkin();
        // A room's Id is its place in m_rooms, set by LayOutRooms; -1 stands for no room.
        args->ExtId = m_currentRoom != nullptr ? m_currentRoom->Id() : -1;
    }
    args->OnChangeItem = [this](const ShopItemConfig& style) { OnStyleChanged(style); };
    args->CurrentLevel = m_user->Data().CurrentLevelIndex.Value();
    if (m_modulesController) {
        // Attached before the module is asked to show, so that its show event is not missed.
        m_modulesController->OnModuleShowEvent.Add(
            platform::Delegate<void(Module&)>::Bind(this, &SceneController::OnModuleShow));
        m_listensToShow = true;
    }
    // Without the shop the close-up is undone by the same path as a normal close, which also
    // removes the listener added above.
    if (!m_modulesController || !m_modulesController->TryShowModule(ShopModuleShowArgs::kModuleName, args)) {
        platform::Log::Warning("Room: the shop module '{0}' is not available; the style stays as it is",
                               ShopModuleShowArgs::kModuleName);
        OnShopClosed();
    }
}

// Other modules raise this event too and are ignored by name. Once the shop has appeared, the show
// listener is traded for the hide one, whose call leads to OnShopClosed.
void SceneController::OnModuleShow(Module& module) {
    if (module.TypeName() != ShopModuleShowArgs::kModuleName) return;
    m_modulesController->OnModuleShowEvent.Remove(
        platform::Delegate<void(Module&)>::Bind(this, &SceneController::OnModuleShow));
    m_listensToShow = false;
    m_modulesController->OnModuleHideEvent.Add(
        platform::Delegate<void(Module&)>::Bind(this, &SceneController::OnModuleHide));
    m_listensToHide = true;
}

void SceneController::OnModuleHide(Module& module) {
    if (module.TypeName() != ShopModuleShowArgs::kModuleName) return;
    OnShopClosed();
}

void SceneController::OnStyleChanged(const ShopItemConfig& style) {
    if (m_currentPicture != nullptr) {
        // Read before ApplySkin, which overwrites the frame's current config.
        const ShopItemConfig* previous = m_currentPicture->CurrentConfig();
        m_currentPicture->ApplySkin(style);
        // Styles are compared by Id, so choosing the style already worn does not play the
        // animation again.
        if (previous == nullptr || previous->Id != style.Id) {
            // The new frame pops in: its model grows from nothing with a little overshoot.
            platform::Transform& frame = m_currentPicture->ModelRoot();
            // A tween left from a quick earlier change would otherwise go on writing the scale of
            // the same root.
            platform::KillTweensOf(frame);
            frame.SetLocalScale(platform::Vec3{0, 0, 0});
            platform::DoScale(frame, platform::Vec3{1, 1, 1}, 0.4f).SetEase(platform::Ease::OutBack);
        }
    } else if (m_currentDecor != nullptr) {
        m_currentDecor->ApplySkin(style);
    }
}

// Undoes EnterCloseUp and OpenShop: listeners off, item camera off, room camera on. m_isShopping
// stays true until BackToBrowsing has waited out the blend.
void SceneController::OnShopClosed() {
    if (m_modulesController) {
        m_modulesController->OnModuleShowEvent.Remove(
            platform::Delegate<void(Module&)>::Bind(this, &SceneController::OnModuleShow));
        m_modulesController->OnModuleHideEvent.Remove(
            platform::Delegate<void(Module&)>::Bind(this, &SceneController::OnModuleHide));
    }
    m_listensToShow = m_listensToHide = false;
    if (m_currentPicture != nullptr) {
        platform::MixingCamera* mixing =
            m_currentRoom != nullptr ? m_currentRoom->PictureMixingCamera() : nullptr;
        // The camera is remembered before the item is forgotten, as its weight still has to be
        // cleared.
        m_activeCamera = m_currentPicture->Camera();
        if (mixing != nullptr) mixing->SetWeight(CameraIndex(mixing, m_activeCamera), 0.0f);
        m_currentPicture = nullptr;
        SwitchCamera(mixing, false);
    } else if (m_currentDecor != nullptr) {
        platform::MixingCamera* mixing =
            m_currentRoom != nullptr ? m_currentRoom->DecorationMixingCamera() : nullptr;
        m_activeCamera = m_currentDecor->Camera();
        if (mixing != nullptr) mixing->SetWeight(CameraIndex(mixing, m_activeCamera), 0.0f);
        m_currentDecor = nullptr;
        SwitchCamera(mixing, false);
    }
    // Items without a camera of their own still need a non-null value here, to mark the move as
    // running.
    if (m_activeCamera == nullptr) m_activeCamera = m_mixingCamera;
    SwitchCamera(m_mixingCamera, true);
    m_pending = StartRoutine(BackToBrowsing());
}

// Brings the panel back and lets taps through again, after the camera has had time to return to
// the room.
platform::Routine SceneController::BackToBrowsing() {
    co_await platform::WaitForSeconds(m_blendTime);
    ShowMetaPanel(false, true);
    m_activeCamera = nullptr;
    m_isShopping = false;
    m_isCanPlay = true;
}

// The panel's way to the same handlers a tap uses. If a picture and a decoration share an id, the
// picture is chosen.
void SceneController::OnSelectItem(const std::string& uiId) {
    if (m_currentRoom == nullptr) return;
    if (PictureItem* picture = m_currentRoom->GetPictureItem(uiId)) {
        OnSelectPicture(*picture);
    } else if (DecorationItem* decoration = m_currentRoom->GetDecorationItem(uiId)) {
        OnSelectDecoration(*decoration);
    }
}

// From here until the next Initialize, frames and decorations do not respond, and neither does a
// waiting picture.
void SceneController::OnGameStarting() {
    m_isCanShopping = false;
}

void SceneController::OnChangeRoom(int32_t index) {
    // One move at a time: a second request during a blend is dropped, not queued.
    if (m_activeCamera != nullptr) return;
    // With four rooms and a highest unlocked index of 1, indexes 0 and 1 pass, while 2 and 3 end
    // in the error.
    if (index < 0 || index >= static_cast<int32_t>(m_rooms.size()) || index > m_maxRoomIndex) {
        platform::Log::Error("Room: there is no unlocked room {0}", index);
        return;
    }
    RoomController* previous = m_currentRoom;
    m_currentRoom = m_rooms[static_cast<size_t>(index)];
    // Set before the routine starts, because the routine ends by clearing it.
    m_activeCamera = m_mixingCamera != nullptr ? m_currentRoom->RoomCamera() : nullptr;
    if (m_activeCamera == nullptr) m_activeCamera = m_mixingCamera;
    m_pending = StartRoutine(BlendRooms(previous, index));
    ShowMetaPanel(false, true);
}

// Crossfades the two rooms' cameras by weight. With a blend time of 2 seconds, after 0.5 seconds f
// is 0.25, so the old room weighs 0.75 and the new one 0.25.
platform::Routine SceneController::BlendRooms(RoomController* previous, int32_t target) {
    const int32_t from = m_currentRoomCameraIndex;
    for (float elapsed = 0.0f; elapsed < m_blendTime; elapsed += GetWorld().GetTime().DeltaTime()) {
        const float f = m_blendTime > 0 ? elapsed / m_blendTime : 1.0f;
        // With equal indexes both calls would write to one child, and the view would fade in from
        // 0 instead of staying put.
        if (m_mixingCamera != nullptr && from != target) {
            m_mixingCamera->SetWeight(from, 1.0f - f);
            m_mixingCamera->SetWeight(target, f);
        }
        co_await platform::NextFrame();
    }
    // The loop ends before f reaches 1, so the exact end weights are set here.
    if (m_mixingCamera != nullptr) {
        if (from != target) m_mixingCamera->SetWeight(from, 0.0f);
        m_mixingCamera->SetWeight(target, 1.0f);
    }
    // Updated at the end, so that during the fade it still names the room being left.
    m_currentRoomCameraIndex = target;
    if (previous != nullptr) previous->DeActivate();
    m_activeCamera = nullptr;
}

void SceneController::SwitchCamera(platform::MixingCamera* camera, bool on) {
    if (camera != nullptr) camera->GetGameObject()->SetActive(on);
}

}  // namespace skrivo
