#pragma once
// The coins counter. It shows the user's coins; when a screen has announced a gain
// (CoinsAwaiter) and then adds the coins, the counter does not jump: coin icons fly from the
// announcement's Tag to m_targetTag and the number rises a share at a time as each lands,
// and the announcement's callback runs after the last. Spending shows at once.
//
// Lifecycle (see UIPanel): Inject takes the User and the signal bus; Initialize places the
// counter at the data's AnchorPosition; ShowPanel shows the coins and starts listening to
// announcements and to the coins; HidePanel stops the flights (the counter keeps the value
// reached) and stops listening to announcements.

#include <memory>
#include <optional>
#include <string>

#include "framework/coins/coin_pool.h"
#include "framework/coins/coins_awaiter.h"
#include "framework/coins/fly_item_logic.h"
#include "platform/core/math.h"
#include "ui/ui_panel.h"

namespace platform {
class LayoutGroup;
class ParticleSystem;
class RectTransform;
class SignalBus;
class Text;
class Transform;
}  // namespace platform

namespace skrivo {

class User;

// Where the counter is placed (its anchored position); also reachable as CoinsPanel::CoinsPanelData.
class CoinsPanelData : public UIPanelData {
public:
    CoinsPanelData() = default;
    explicit CoinsPanelData(platform::Vec2 anchorPosition) : AnchorPosition(anchorPosition) {}
    platform::Vec2 AnchorPosition;
};

class CoinsPanel : public UiPanel<CoinsPanelData> {
public:
    using CoinsPanelData = skrivo::CoinsPanelData;

    static constexpr const char* kAwaiterNotClearedWarning =
        "Some awaiter not cleared - mean that you not call User.Coins change. Anim not started. Callback "
        "force "
        "cellade";

    static void Describe(platform::FieldList<CoinsPanel>& fields);

    void Inject(platform::Container& container) override;
    void Initialize(std::shared_ptr<UIPanelData> data = nullptr) override;
    void UpdatePanel(std::shared_ptr<UIPanelData> data = nullptr) override;
    void ShowPanel(bool showInstance = false) override;
    void HidePanel(bool hideInstance = false) override;

    double ShowedCoins() const { return m_lastCoinsCount; }
    void SetShowedCoins(double coins);
    bool HasPendingAwaiter() const { return m_lastAwaiter.has_value(); }
    const platform::Text* CoinsValue() const { return m_coinsValue; }
    FlyItemLogic* GetFlyItemLogic() const { return m_flyItemLogic; }
    CoinPool* GetCoinPool() const { return m_coinPool; }

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<UIPanelData> WithDefaults(std::shared_ptr<UIPanelData> data) const;
    void OnCoinsAwaiter(const CoinsAwaiter& awaiter);
    void OnCoinsChanged(double coins);
    void ShowText();
    void RebuildLayout();

    std::string m_defaultFormat = "0.00";
    platform::Transform* m_targetTag = nullptr;
    platform::Text* m_coinsValue = nullptr;
    CoinPool* m_coinPool = nullptr;
    platform::RectTransform* m_contentRectTransform = nullptr;
    platform::LayoutGroup* m_contentLayoutGroup = nullptr;
    FlyItemLogic* m_flyItemLogic = nullptr;
    platform::ParticleSystem* m_increaseFxParticleSystem = nullptr;

    std::optional<CoinsAwaiter> m_lastAwaiter;
    double m_lastCoinsCount = 0.0;
    bool m_listening = false;
    std::shared_ptr<User> m_user;
    std::shared_ptr<platform::SignalBus> m_signalBus;
};

// The counter's text for `value` in a format like "0", "0.0" or "0.00" (the number of zeros
// after the point is the number of decimals).
std::string FormatCoins(double value, const std::string& format);

}  // namespace skrivo
