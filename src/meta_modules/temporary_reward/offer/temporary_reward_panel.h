#pragma once
// The offer after a level with a bonus pencil: the epic skin the runner used for that level,
// an "open" button that keeps it for a rewarded video, and a close button that appears a moment
// later and declines (with an interstitial from the configured level on).
//
// Lifecycle (panel, ui/ui_panel.h): ShowPanel fills it from the level's first temporary skin;
// a granted skin closes it at once, a decline after m_hideWindowDelay.

#include <memory>

#include "framework/modules/module_ui_panel_data.h"
#include "meta_modules/temporary_reward/offer/temporary_reward_module.h"
#include "platform/scene/routine.h"

namespace platform {
class Animator;
class Button;
class GameObject;
class Transform;
class IPublisherAds;
enum class RewardedVideoStatus;
}  // namespace platform

namespace skrivo {

class User;
class IAudioManager;
class UIManager;
class GameCoreDataModel;
class EpicPencilsConfig;
class RewardPencilView;
class TemporaryRewardDataModel;
struct PencilRewardConfig;

class TemporaryRewardPanel : public ModuleUiPanel<TemporaryRewardModule> {
public:
    // The panel's data: the module it belongs to.
    using ShowArgs = ModuleUiPanelDataOf<TemporaryRewardModule>;

    static constexpr const char* kPanelKey = "6fe10f44d102949daa5dffdf9101f78e";
    static constexpr const char* kRewardPlace = "SkinUnlock";

    static void Describe(platform::FieldList<TemporaryRewardPanel>& fields);

    void Inject(platform::Container& container) override;
    void ShowPanel(bool showInstance = false) override;
    void HidePanel(bool hideInstance = false) override;
    void DeInitialize() override;

    // The open button's action: a rewarded video for the skin.
    void OnOpenClick();
    // The close button's action: declines the skin.
    void OnCloseClick();

    const PencilRewardConfig* RewardConfig() const { return m_rewardConfig; }
    platform::Button* OpenButton() const { return m_openButton; }
    platform::Button* CloseButton() const { return m_closeButton; }

private:
    void ShowButtons();
    void HideButtons();
    void RestartCloseButton(float delay);
    platform::Routine ShowCloseButton(float delay);
    platform::Routine HideAfter(float delay);
    void OnVideoStatus(platform::RewardedVideoStatus status);
    void GrantSkin();
    void Close(bool animated);
    void Stop(platform::RoutineHandle& handle);

    platform::GameObject* m_root = nullptr;
    platform::Animator* m_giftRewardAnimator = nullptr;
    RewardPencilView* m_reward3DObjectNew = nullptr;
    platform::Button* m_openButton = nullptr;
    platform::Button* m_closeButton = nullptr;
    float m_hideWindowDelay = 0.75f;
    float m_closeBtnShowDelay = 1.5f;
    platform::Transform* m_3dViewRoot = nullptr;

    std::shared_ptr<User> m_user;
    std::shared_ptr<TemporaryRewardDataModel> m_temporaryData;
    std::shared_ptr<EpicPencilsConfig> m_epicPencilsConfig;
    std::shared_ptr<GameCoreDataModel> m_gameDataModel;
    std::shared_ptr<IAudioManager> m_audioManager;
    std::shared_ptr<platform::IPublisherAds> m_publisherAds;

    const PencilRewardConfig* m_rewardConfig = nullptr;
    platform::RoutineHandle m_hideRoutine;
    platform::RoutineHandle m_closeButtonRoutine;
};

}  // namespace skrivo
