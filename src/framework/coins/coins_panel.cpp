/*
 * Keeps a counter's text in step with the user's coins, either by writing the new total at once or
 * by handing the growth to the fly logic, which feeds it back share by share. An awaiter heard on
 * the signal bus is held until the next coins change consumes it, so it has to be fired before the
 * coins are added. m_lastCoinsCount is the number on display rather than the user's balance, and
 * growth is measured from it. Inject must run before ShowPanel, which uses both the user and the
 * bus.
 */
#include "framework/coins/coins_panel.h"

#include <cmath>
#include <cstdio>

#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/core/signal_bus.h"
#include "platform/render/particle_system.h"
#include "platform/scene/world.h"
#include "platform/templates/fields.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "player_data/user.h"

namespace skrivo {

namespace {

using AwaiterHandler = platform::Delegate<void(const CoinsAwaiter&)>;

}  // namespace

// The decimals are the characters after the point: "0.00" has size 4 and its point at 1, so 4 - 1
// - 1 = 2 and 3.14159 gives "3.14", while "0" gives no decimals. NaN and infinity are shown as
// zero.
std::string FormatCoins(double value, const std::string& format) {
    const size_t point = format.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
    char text[64];
    std::snprintf(text, sizeof(text), "%.*f", decimals, std::isfinite(value) ? value : 0.0);
    return text;
}

void CoinsPanel::Describe(platform::FieldList<CoinsPanel>& fields) {
    fields.Inherit<UIPanel>();
    fields.Add("m_defaultFormat", &CoinsPanel::m_defaultFormat);
    fields.Add("m_targetTag", &CoinsPanel::m_targetTag);
    fields.Add("m_coinsValue", &CoinsPanel::m_coinsValue);
    fields.Add("m_coinPool", &CoinsPanel::m_coinPool);
    fields.Add("m_contentRectTransform", &CoinsPanel::m_contentRectTransform);
    fields.Add("m_contentLayoutGroup", &CoinsPanel::m_contentLayoutGroup);
    fields.Add("m_flyItemLogic", &CoinsPanel::m_flyItemLogic);
    fields.Add("m_increaseFxParticleSystem", &CoinsPanel::m_increaseFxParticleSystem);
}

void CoinsPanel::Inject(platform::Container& container) {
    UiPanel::Inject(container);
    m_user = container.Resolve<User>();
    m_signalBus = container.Resolve<platform::SignalBus>();
}

// Missing data is replaced by the content's current anchored position, so that Initialize leaves
// the counter where it already stands.
std::shared_ptr<UIPanelData> CoinsPanel::WithDefaults(std::shared_ptr<UIPanelData> data) const {
    if (data) {
        return data;
    }
    const platform::Vec2 here =
        m_contentRectTransform != nullptr ? m_contentRectTransform->GetAnchoredPosition() : platform::Vec2{};
    return std::make_shared<CoinsPanelData>(here);
}

void CoinsPanel::Initialize(std::shared_ptr<UIPanelData> data) {
    UiPanel::Initialize(WithDefaults(std::move(data)));
    if (m_contentRectTransform != nullptr) {
        m_contentRectTransform->SetAnchoredPosition(Data()->AnchorPosition);
    }
}

void CoinsPanel::UpdatePanel(std::shared_ptr<UIPanelData> data) {
    UiPanel::UpdatePanel(WithDefaults(std::move(data)));
}

void CoinsPanel::ShowPanel(bool showInstance) {
    UiPanel::ShowPanel(showInstance);
    // Set directly rather than through SetShowedCoins, so that showing the panel does not set off
    // the increase particles.
    m_lastCoinsCount = m_user->CoinsCount();
    ShowText();
    if (m_listening) {
        return;  // shown again without a hide in between: already listening
    }
    m_signalBus->Subscribe<CoinsAwaiter>(AwaiterHandler::Bind(this, &CoinsPanel::OnCoinsAwaiter));
    m_listening = true;
    // Filed under the Show stage: released when the panel starts hiding.
    Subscribe(m_user->CoinsCountReactive(), [this](const double& coins) { OnCoinsChanged(coins); });
}

void CoinsPanel::HidePanel(bool hideInstance) {
    if (m_flyItemLogic != nullptr) {
        m_flyItemLogic->Stop();
    }
    if (m_listening) {
        m_signalBus->Unsubscribe<CoinsAwaiter>(AwaiterHandler::Bind(this, &CoinsPanel::OnCoinsAwaiter));
        m_listening = false;
    }
    UiPanel::HidePanel(hideInstance);
}

// Covers a panel destroyed while still shown: the bus holds a delegate bound to this object, which
// must not outlive it.
void CoinsPanel::OnDestroy() {
    if (m_listening) {
        m_signalBus->Unsubscribe<CoinsAwaiter>(AwaiterHandler::Bind(this, &CoinsPanel::OnCoinsAwaiter));
        m_listening = false;
    }
}

// At most one awaiter is pending. The slot is emptied before the earlier callback runs, so code
// called from it does not find the old awaiter still there.
void CoinsPanel::OnCoinsAwaiter(const CoinsAwaiter& awaiter) {
    if (m_lastAwaiter) {
        platform::Log::Warning(kAwaiterNotClearedWarning);
        std::function<void()> earlier = std::move(m_lastAwaiter->Callback);
        m_lastAwaiter.reset();
        if (earlier) earlier();
    }
    m_lastAwaiter = awaiter;
}

// With 100 on display and an awaiter pending, a change to 130 flies the growth of 30, while a
// change to 80 is shown at once and still runs the callback, so whoever waits on it is released.
void CoinsPanel::OnCoinsChanged(double coins) {
    if (!m_lastAwaiter) {
        SetShowedCoins(coins);
        return;
    }
    const double growth = coins - m_lastCoinsCount;
    if (growth <= 0.0) {
        SetShowedCoins(coins);
        std::function<void()> callback = std::move(m_lastAwaiter->Callback);
        m_lastAwaiter.reset();
        if (callback) callback();
        return;
    }
    // Taken out of the slot before the flight starts, so one awaiter serves one change.
    CoinsAwaiter awaiter = std::move(*m_lastAwaiter);
    m_lastAwaiter.reset();
    FlyItemData flight;
    flight.ItemsCount = growth;
    platform::GameObject* source = awaiter.Tag.Get();
    // When the tag's object is gone the icons start from the target itself, or from the panel if
    // there is no target either.
    flight.StartPosition = source != nullptr        ? source->GetTransform().GetPosition()
                           : m_targetTag != nullptr ? m_targetTag->GetPosition()
                                                    : GetTransform().GetPosition();
    flight.TargetPosition =
        m_targetTag != nullptr ? m_targetTag->GetPosition() : GetTransform().GetPosition();
    flight.Pool = m_coinPool;
    if (m_flyItemLogic == nullptr) {
        SetShowedCoins(coins);
        if (awaiter.Callback) awaiter.Callback();
        return;
    }
    // Each share is added to the number on display when it lands: a growth of 25 split into ten
    // shares of 2.5 takes 100 to 102.5, then 105, and so on up to 125.
    m_flyItemLogic->StartFlyItem(
        flight, [this](double share) { SetShowedCoins(m_lastCoinsCount + share); },
        [callback = std::move(awaiter.Callback)] {
            if (callback) callback();
        });
    RebuildLayout();
}

void CoinsPanel::SetShowedCoins(double coins) {
    // Compared before m_lastCoinsCount is overwritten, so only a rise plays the effect; shares
    // landing while it is playing do not restart it.
    if (coins > m_lastCoinsCount && m_increaseFxParticleSystem != nullptr &&
        !m_increaseFxParticleSystem->IsPlaying()) {
        m_increaseFxParticleSystem->Play();
    }
    m_lastCoinsCount = coins;
    ShowText();
    RebuildLayout();
}

void CoinsPanel::ShowText() {
    if (m_coinsValue != nullptr) {
        m_coinsValue->SetText(FormatCoins(m_lastCoinsCount, m_defaultFormat));
    }
}

void CoinsPanel::RebuildLayout() {
    if (m_contentRectTransform != nullptr || m_contentLayoutGroup != nullptr) {
        platform::Canvas::ForceUpdateCanvases(GetWorld());
    }
}

}  // namespace skrivo
