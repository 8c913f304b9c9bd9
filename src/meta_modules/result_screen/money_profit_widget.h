#pragma once
// The result panel's payout: shows the coins earned in the level and pays them into the User
// once, flying them to the coins counter. On a win with a multiplier for this level (see
// LevelMultipliersConfig) it offers "x3" for a rewarded video beside "no thanks"; otherwise a
// continue button (a decline button after a failure) and, when m_isReplayButton, a replay
// button. When the coins have landed it hides the result panel, which lets the screens go on.
// It ends its queue: it never calls the queue's callback.
//
// Each payout action is ignored once m_received is set, so a result pays at most once; a
// video that is not watched to its end pays nothing and leaves the choice open.

#include <functional>
#include <memory>

#include "meta_modules/result_screen/i_result_widget.h"
#include "platform/core/math.h"
#include "platform/scene/ref.h"
#include "ui/ui_animated_widget.h"

namespace platform {
class Button;
class Container;
class GameObject;
class SignalBus;
class Text;
}  // namespace platform

namespace skrivo {

class IAds;
class IAnalytics;
class LevelMultipliersConfig;
class ResultScreenConfig;
class ResultScreenData;
class UIManager;
class User;

class MoneyProfitWidgetData : public UIPanelData {
public:
    int Multiplier = 1;
    bool HasMultipier = false;
};

class MoneyProfitWidget : public UiAnimatedWidget<MoneyProfitWidgetData>, public IResultWidget {
public:
    static constexpr const char* RewardedPlacement = "customized_item";

    static void Describe(platform::FieldList<MoneyProfitWidget>& fields);
    void Inject(platform::Container& container) override;

    bool SetupWidget(const std::shared_ptr<ResultPanelData>& resultPanelData,
                     std::function<void()> eventWidgetHideFinished) override;
    using UiAnimatedWidget::ShowWidget;
    void ShowWidget(std::shared_ptr<MoneyProfitWidgetData> data, bool showInstance) override;

    // The button actions.
    virtual void OnMultiplierYes();
    virtual void OnNoThanks();
    void OnContinue();
    virtual void OnReplay();

    bool Received() const { return m_received; }
    platform::Button* MultiplierYesButton() const { return m_multiplierYesButton; }
    platform::Button* NoThanksButton() const { return m_NoThanksButton; }
    platform::Button* ContinueButton() const;
    platform::Button* ReplayButton() const;
    const platform::Text* MoneyProfitText() const { return m_moneyProfitText; }
    const platform::Text* MultiplierYesTitleText() const { return m_multiplierYesTitleText; }

protected:
    void OnDisable() override;

    // The steps of the show that a variant changes (PencilsMoneyProfitWidget).
    virtual void OnBeforeShow() {}
    // The coins counter and the profit row are shown; without them there is no offer.
    virtual bool ShowsProfit() const { return true; }
    virtual void OnOfferShown(const MoneyProfitWidgetData& data) { (void)data; }
    virtual bool ShowsReplayOnWin() const { return true; }
    virtual bool ShowsDeclineOnFailure() const { return true; }
    virtual void OnFailureShown() {}
    virtual void OnAfterShow() {}

    // Once per result: the plain coins (the next offer moves to the level's next factor), or the
    // multiplied ones (the offers start again).
    void Decline();
    void PayMultiplied();
    void Replay();

    // Pays `amount` from `source` (where the coins fly from).
    void Pay(int amount, platform::GameObject* source);
    void OnCoinsArrived();
    void ShowCoinsPanel(platform::Vec2 anchor);
    void HideCoinsPanel();
    void Wire(platform::Button* button, void (MoneyProfitWidget::*action)());

    platform::GameObject* m_moneyProfitRow = nullptr;
    platform::Text* m_moneyProfitText = nullptr;
    platform::Button* m_NoThanksButton = nullptr;
    platform::GameObject* m_multiplierGroup = nullptr;
    platform::Button* m_multiplierYesButton = nullptr;
    platform::Text* m_multiplierYesTitleText = nullptr;
    platform::GameObject* m_noMultiplierGroup = nullptr;
    bool m_isShortNoMultiplier = false;
    platform::Button* m_noMultiplierContinue = nullptr;
    platform::Button* m_noMultiplierContinueShort = nullptr;
    bool m_isReplayButton = true;
    platform::Button* m_noMultiplierReplay = nullptr;
    platform::Button* m_noMultiplierReplayShort = nullptr;
    platform::Vec3 m_coinsPanelAnchorPosition{0.0f, -270.0f, 0.0f};

    std::shared_ptr<UIManager> m_uiManager;
    platform::Ref<UIManager> m_uiManagerAlive;
    std::shared_ptr<LevelMultipliersConfig> m_levelMultipliersConfig;
    std::shared_ptr<ResultScreenData> m_resultScreenData;
    std::shared_ptr<ResultScreenConfig> m_resultScreenConfig;
    std::shared_ptr<IAds> m_ads;
    std::shared_ptr<User> m_user;
    std::shared_ptr<IAnalytics> m_analytics;
    std::shared_ptr<platform::SignalBus> m_signalBus;

    std::shared_ptr<ResultPanelData> m_resultPanelData;
    bool m_received = false;
};

}  // namespace skrivo
