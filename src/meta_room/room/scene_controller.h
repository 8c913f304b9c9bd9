#pragma once
// Runs the gallery while the game is in its menu state: lays the rooms out (each from its
// template), opens on the highest room that holds a finished picture, answers taps on frames
// and decorations (uncover the waiting picture, or fly the camera to the item and open the
// shop for its style), changes rooms, and shows the meta panel and the coins panel.
//
// Camera moves: the real camera's brain shows the enabled mixing camera; the room mixing
// camera has one child per room (room i's RoomCamera), each room has a mixing camera for its
// frames' close-ups and one for its decorations'. Every move takes m_blendTime; while one
// runs (m_activeCamera set) taps and room changes are ignored.
//
// Lifecycle: Awake creates the rooms from m_roomTemplates (a template that is not loaded is
// named in one error and left out); Initialize / DeInitialize once per visit to the menu.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "meta_room/passive_income/passive_income_controller.h"
#include "platform/core/events.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/templates/asset_ref.h"
#include "platform/templates/fields.h"
#include "player_data/shop_item_config.h"

namespace platform {
class Camera;
class IPublisherAds;
class CameraBrain;
class Light;
class MixingCamera;
class VirtualCamera;
}  // namespace platform

namespace skrivo {

class DecorationItem;
class GameDataModel;
class MetaGamePanelData;
class Module;
class ModulesController;
class PassiveIncomeConfig;
class PictureItem;
class RoomController;
class UIManager;
class User;
class VisitorReactionsSlot;
struct VisitorReactionRequest;

class SceneController : public platform::Component {
public:
    static void Describe(platform::FieldList<SceneController>& fields);
    void Inject(platform::Container& container) override;

    void Initialize();
    void DeInitialize();
    // The meta panel's start button: no more shopping from now on.
    void OnGameStarting();
    void OnChangeRoom(int32_t index);
    void OnSelectItem(const std::string& uiId);
    std::shared_ptr<MetaGamePanelData> GetMetaPanelData(bool isItemSelected, bool isVisible);
    // World position of the frame waiting to be uncovered, or the zero vector.
    platform::Vec3 GetTutorialPosition() const;
    // The current room's frame of the picture waiting to be uncovered, or null. A finished
    // picture that has no frame in the gallery (more pictures than frames) waits for nothing:
    // the room then behaves as if none waited, so the player is never held in the tutorial.
    PictureItem* WaitingPicture() const;

    // The level's camera and light, which the room takes over while it is shown.
    void SetLevelRig(platform::Camera* camera, platform::Light* sceneLight);

    bool IsCanPlay() const { return m_isCanPlay; }
    platform::Camera* WorldCamera() const { return m_cameraComponent; }
    VisitorReactionsSlot* ReactionsController() const { return m_visitorsReactions; }
    platform::Event<const VisitorReactionRequest&>& BubbleRequest() { return m_bubbleRequest; }
    PassiveIncomeController& GetPassiveIncomeController() { return m_passiveIncomeController; }

    const std::vector<RoomController*>& Rooms() const { return m_rooms; }
    RoomController* CurrentRoom() const { return m_currentRoom; }
    PictureItem* CurrentPicture() const { return m_currentPicture; }
    DecorationItem* CurrentDecor() const { return m_currentDecor; }
    platform::VirtualCamera* ActiveCamera() const { return m_activeCamera; }
    int32_t MaxRoomIndex() const { return m_maxRoomIndex; }
    int32_t CurrentRoomCameraIndex() const { return m_currentRoomCameraIndex; }
    bool IsShopping() const { return m_isShopping; }
    bool IsCanShopping() const { return m_isCanShopping; }
    platform::MixingCamera* RoomMixingCamera() const { return m_mixingCamera; }

    // A tap released at `screenPoint` (what Update does with the pointer).
    void OnTap(platform::Vec2 screenPoint);

protected:
    void Awake() override;
    void Update() override;

private:
    void CreateRooms();
    void LayOutRooms();
    void ShowMetaPanel(bool isItemSelected, bool isVisible);
    void OnSelectPicture(PictureItem& picture);
    void OnSelectDecoration(DecorationItem& decoration);
    void EnterCloseUp(platform::MixingCamera* itemMixing, platform::VirtualCamera* itemCamera,
                      ShopItemType shopType);
    platform::Routine OpenShopAfterBlend(ShopItemType type);
    void OpenShop(ShopItemType type);
    void OnStyleChanged(const ShopItemConfig& style);
    void OnModuleShow(Module& module);
    void OnModuleHide(Module& module);
    void OnShopClosed();
    platform::Routine BackToBrowsing();
    platform::Routine UseRoomBlend();
    platform::Routine BlendRooms(RoomController* previous, int32_t target);
    int32_t RoomIndex(const RoomController* room) const;
    void SwitchCamera(platform::MixingCamera* camera, bool on);
    void ReportDesignEvent(const char* sort, const char* position);

    // Editor fields.
    platform::Light* m_sceneLightComponent = nullptr;
    platform::Light* m_metaGameLightComponent = nullptr;
    std::vector<RoomController*> m_rooms;
    std::vector<platform::AssetRef> m_roomTemplates;
    platform::Vec3 m_roomSpacing{0, 0, 40};
    platform::Camera* m_cameraComponent = nullptr;
    platform::MixingCamera* m_mixingCamera = nullptr;
    float m_blendTime = 1.0f;
    VisitorReactionsSlot* m_visitorsReactions = nullptr;

    // Services.
    std::shared_ptr<User> m_user;
    std::shared_ptr<UIManager> m_uiManager;
    std::shared_ptr<GameDataModel> m_gameData;
    std::shared_ptr<ModulesController> m_modulesController;
    std::shared_ptr<PassiveIncomeConfig> m_passiveIncomeConfig;
    std::shared_ptr<platform::IPublisherAds> m_publisherAds;
    platform::Container* m_container = nullptr;

    // State.
    platform::VirtualCamera* m_activeCamera = nullptr;
    RoomController* m_currentRoom = nullptr;
    PictureItem* m_currentPicture = nullptr;
    DecorationItem* m_currentDecor = nullptr;
    int32_t m_currentRoomCameraIndex = 0;
    int32_t m_maxRoomIndex = 0;
    bool m_isCanShopping = true;
    bool m_isShopping = false;
    bool m_isCanPlay = true;
    bool m_roomsCreated = false;
    bool m_listensToShow = false;
    bool m_listensToHide = false;
    platform::CameraBrain* m_brain = nullptr;
    float m_levelBlendTime = 0.0f;
    platform::Event<const VisitorReactionRequest&> m_bubbleRequest;
    PassiveIncomeController m_passiveIncomeController;
    platform::RoutineHandle m_pending;
};

// The position of `camera` among the mixing camera's children; 0 when it is not one of them.
int32_t CameraIndex(const platform::MixingCamera* mixing, const platform::VirtualCamera* camera);

}  // namespace skrivo
