#pragma once
// The framework's gifts panel: the gift box, the buttons that open it (for free, or after a
// rewarded video with the placement "gift"), the reward that comes out of it and the close
// button. It opens one gift after another until the module's entry has given its
// max_gifts_count, then closes by itself; closing hides the module. The game's own panel
// (SkrivoGiftsPanel) builds on its parts.
//
// The box, button and reward animators get their controllers from the panel's
// m_boxAnimatorController, m_buttonAnimatorController and m_rewardAnimatorController assets.

#include <memory>
#include <string>
#include <string_view>

#include "framework/modules/module_ui_panel_data.h"
#include "meta_modules/gifts/gift_item.h"
#include "meta_modules/gifts/gifts_module.h"
#include "platform/assets/asset_loader.h"
#include "platform/core/math.h"
#include "platform/scene/routine.h"
#include "platform/templates/asset_ref.h"
#include "ui/ui_panel.h"

namespace platform {
class Animator;
class Button;
class SignalBus;
class Text;
}  // namespace platform

namespace skrivo {

class AssetsProvider;
class IAds;
class IAnalytics;
class ModulesController;
class RewardsResourcesManager;
class UIManager;
class User;

class GiftsPanelShowArgs : public ModuleUiPanelDataOf<GiftsModule> {
public:
    using ModuleUiPanelDataOf::ModuleUiPanelDataOf;
};

class GiftsPanel : public UiPanel<GiftsPanelShowArgs> {
public:
    using ShowArgs = GiftsPanelShowArgs;

    static constexpr const char* kOpenText = "OPEN";
    static constexpr const char* kOneMoreText = "ONE MORE";
    static constexpr const char* kGiftPlacement = "gift";

    static void Describe(platform::FieldList<GiftsPanel>& fields);

    void Inject(platform::Container& container) override;
    void Initialize(std::shared_ptr<UIPanelData> data = nullptr) override;
    void ShowPanel(bool showInstance = false) override;
    void HidePanel(bool hideInstance = false) override;

    GiftsModule* Module() const { return Data() ? Data()->Module : nullptr; }
    bool ShowButtonsIsAgain() const { return m_showButtonsIsAgain; }
    const GiftItem& FirstGift() const { return m_firstGift; }
    platform::Button* OpenButton() const { return m_openButton; }
    platform::Button* OpenAgainButton() const { return m_openAgainButton; }
    platform::Button* OpenFreeButton() const { return m_openFreeButton; }
    platform::Text* OpenFreeButtonText() const { return m_openFreeButtonText; }
    platform::Button* CloseButton() const { return m_closeButton; }

    // Raised when a paid gift is asked for and no rewarded video is available; the close button
    // then comes back at once.
    platform::Event<> EventCantClaim;

    // The button actions.
    void OnOpenFreeClick();
    void OnOpenClick();
    void OnCloseClick() { CloseWithAnimation(); }
    // The box's open animation has finished.
    virtual void OnGiftOpened();

protected:
    // Every button of the panel, each with its animator.
    struct ButtonParts {
        platform::Button* button;
        platform::Animator* animator;
    };
    virtual std::vector<ButtonParts> AllButtons() const;

    virtual void ShowButtons(bool again, bool withCloseDelay);
    // Around a rewarded video of the panel.
    virtual void OnVideoStarted() {}
    virtual void OnVideoClosed() {}
    virtual void CloseWithAnimation();
    virtual void CloseWithoutAnimation();
    // The hide routine's close: after m_hideWindowDelay seconds.
    void StartHideRoutine();

    // Shows the button, triggers "reset" and sets "active" on its animator, and wires it to
    // `action` (removed first, so it is wired once).
    template <typename P>
    void ShowButton(platform::Button* button, platform::Animator* animator, P* panel, void (P::*action)()) {
        ShowButton(button, animator, platform::Delegate<void()>::Bind(panel, action));
    }
    void ShowButton(platform::Button* button, platform::Animator* animator, platform::Delegate<void()> action);
    // Hides the button and disconnects every handler.
    static void HideButton(platform::Button* button);
    void HideAllButtons();
    // Clears "active" on every button animator that is active.
    void ResetButtonAnimators();
    // Wires the close button to close with animation and (re)starts its routine.
    void RestartCloseButtonRoutine(bool withDelay);
    void StopCloseButtonRoutine();
    void HideCloseButton();
    // Shows the close button now: animator "isUp" false, interactable.
    void ShowCloseButton();
    // Starts the prize scale routine on the current box.
    virtual void RestartPrizeScale();
    platform::Routine PrizeScale(GiftItem* gift);
    void TriggerBox(std::string_view trigger);
    void TriggerReward(std::string_view trigger);
    void ResetRewardTrigger(std::string_view trigger);
    // Triggers "open" on the current box; a box without an animation opens at once.
    void OpenCurrentBox();
    void ListenBoxes(bool listen);
    // Shows the coins counter anchored at m_coinsPanelAnchorPosition, or hides it.
    void ShowCoinsPanel(bool show);
    // Flies `amount` coins from the coins spawner to the counter; `landed` runs when they have.
    void FlyCoins(double amount, std::function<void()> landed);
    // Asks the modules controller to hide the module of the panel data.
    void HideModule();
    bool IsRewardedVideoAvailable() const;

    float m_hideWindowDelay = 0.75f;
    platform::Animator* m_giftRewardAnimator = nullptr;
    GiftItem m_firstGift;
    GiftItem m_secondGift;
    platform::Button* m_openButton = nullptr;
    platform::Animator* m_openButtonAnimator = nullptr;
    platform::Button* m_openAgainButton = nullptr;
    platform::Animator* m_openAgainButtonAnimator = nullptr;
    platform::Button* m_openFreeButton = nullptr;
    platform::Animator* m_openFreeButtonAnimator = nullptr;
    platform::Text* m_openFreeButtonText = nullptr;
    float m_closeBtnShowDelay = 1.5f;
    platform::Button* m_closeButton = nullptr;
    platform::Animator* m_closeButtonAnimator = nullptr;
    platform::GameObject* m_coinsSpawner = nullptr;
    float m_showGiftDelay = 1.0f;
    platform::Vec3 m_coinsPanelAnchorPosition{0.0f, -270.0f, 0.0f};
    platform::AssetRef m_boxAnimatorController;
    platform::AssetRef m_buttonAnimatorController;
    platform::AssetRef m_rewardAnimatorController;

    std::shared_ptr<User> m_user;
    std::shared_ptr<RewardsResourcesManager> m_giftsResourcesManager;
    std::shared_ptr<GiftsConfig> m_giftsConfig;
    std::shared_ptr<IAnalytics> m_analytics;
    std::shared_ptr<IAds> m_ads;
    std::shared_ptr<ModulesController> m_modulesController;
    std::shared_ptr<UIManager> m_uiManager;
    std::shared_ptr<platform::SignalBus> m_signalBus;
    std::shared_ptr<AssetsProvider> m_assetsProvider;

    GiftItem* m_currentGift = nullptr;
    bool m_withShowCloseBtnDelay = false;
    bool m_showButtonsIsAgain = false;
    platform::RoutineHandle m_closeButtonRoutine;
    platform::RoutineHandle m_hideRoutine;
    platform::RoutineHandle m_nextGiftRoutine;
    platform::RoutineHandle m_prizeScaleRoutine;

private:
    platform::Routine CloseButtonAfter(float delay);
    platform::Routine HideAfter(float delay);
    platform::Routine NextGiftAfter(float delay);
    void CheckNextGift();
    void LoadAnimatorControllers();
    void OnBoxOpenFinished() { OnGiftOpened(); }

    std::vector<platform::AssetHandle> m_controllerLoads;
};

}  // namespace skrivo
