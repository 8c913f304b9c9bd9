/*
 * Adapts the payout flow to the publisher's advertising, the channel SDK and the music. The base
 * class still decides which buttons appear and does the paying; the overrides here add events,
 * banners and advertisements around it and then call Decline, Replay or PayMultiplied. The audio
 * manager and the channel SDK are optional and are tested before use. isFail links a failure's
 * show to OnDestroy, which puts the banner back.
 */
#include "meta_modules/result_screen/pencils_money_profit_widget.h"

#include "framework/analytics/analytics.h"
#include "framework/audio/audio_manager_interface.h"
#include "framework/utilities/game_strings.h"
#include "platform/core/container.h"
#include "platform/scene/wait.h"
#include "platform/services/channel_sdk.h"
#include "platform/services/publisher_ads.h"
#include "platform/templates/fields.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace skrivo {

namespace {
constexpr const char* kMusic = "music";
}  // namespace

void PencilsMoneyProfitWidget::Describe(platform::FieldList<PencilsMoneyProfitWidget>& fields) {
    fields.Inherit<MoneyProfitWidget>();
    fields.Add("m_multiplierYesMoneyProfitText", &PencilsMoneyProfitWidget::m_multiplierYesMoneyProfitText);
}

void PencilsMoneyProfitWidget::Inject(platform::Container& container) {
    MoneyProfitWidget::Inject(container);
    m_audioManager = container.TryResolve<IAudioManager>();
    m_publisherAds = container.Resolve<platform::IPublisherAds>();
    // Only some stores' builds have a channel SDK.
    m_channelSdk = container.TryResolve<platform::IChannelSdk>();
}

// True only when there is a channel SDK, so callers may use m_channelSdk without another null
// test.
bool PencilsMoneyProfitWidget::IsBigNativeChannel() const {
    if (!m_channelSdk) return false;
    const std::string channel = m_channelSdk->ChannelName();
    return channel == "1007" || channel == "1005";
}

void PencilsMoneyProfitWidget::OnBeforeShow() {
    isFail = false;
    if (m_channelSdk) m_channelSdk->ShowBanner("0");
}

// Logs the impression as a side effect when it answers yes, so an extra call would log an extra
// one. The base calls it once per show.
bool PencilsMoneyProfitWidget::ShowsProfit() const {
    const bool shows = m_resultPanelData->IsWin && m_resultPanelData->SoftMoneyProfit > 0;
    if (shows) m_publisherAds->LogDesignEvent({"Ad", "impression", RewardedPlace});
    return shows;
}

void PencilsMoneyProfitWidget::OnOfferShown(const MoneyProfitWidgetData& data) {
    m_analytics->CustomEvent("offer_show_popup", AnalyticsParameters().Set("popup_name", OfferPopupName));
    if (m_multiplierYesMoneyProfitText != nullptr) {
        // Shows the total after multiplying: 40 coins at x3 read as 120.
        m_multiplierYesMoneyProfitText->SetText(
            GameStrings::GetMoneyShortVariant(m_resultPanelData->SoftMoneyProfit * data.Multiplier, "0"));
    }
    if (m_NoThanksButton != nullptr) {
        platform::Transform& decline = m_NoThanksButton->GetTransform();
        // The decline button grows from nothing to full size in 0.3 seconds, so the offer is seen
        // ahead of it.
        decline.SetLocalScale({0, 0, 0});
        platform::DoScale(decline, 1.0f, 0.3f);
    }
}

void PencilsMoneyProfitWidget::OnFailureShown() {
    isFail = true;
    if (!IsBigNativeChannel()) return;
    m_channelSdk->HideBanner();
    if (m_channelSdk->IsBigNativeEnabled()) m_channelSdk->ShowBigNative();
}

void PencilsMoneyProfitWidget::OnAfterShow() {
    StartRoutine(InterstitialAfterShow());
}

platform::Routine PencilsMoneyProfitWidget::InterstitialAfterShow() {
    // Runs after wins and failures alike. The wait is in real time, so a changed game time scale
    // does not stretch it.
    co_await platform::WaitForSecondsRealtime(InterstitialDelaySeconds);
    m_publisherAds->ShowInterstitial(platform::kInterstitialPlace, nullptr);
}

void PencilsMoneyProfitWidget::MusicBack() {
    if (m_audioManager) m_audioManager->PlayMusic(kMusic, MusicFadeSeconds);
}

void PencilsMoneyProfitWidget::OnMultiplierYes() {
    if (m_received) return;
    if (m_audioManager) m_audioManager->PlayMusic("", MusicFadeSeconds);
    platform::Ref<PencilsMoneyProfitWidget> self(this);
    m_publisherAds->ShowRewardedVideo(platform::RewardedVideoPlaces::All(RewardedPlace),
                                      [self](platform::RewardedVideoStatus status) {
                                          // The widget may be gone by the time the SDK reports a
                                          // status.
                                          PencilsMoneyProfitWidget* widget = self.Get();
                                          if (widget == nullptr) return;
                                          // Every break ends with one of these.
                                          if (status == platform::RewardedVideoStatus::Show) return;
                                          // Only a finished video pays, and PayMultiplied itself
                                          // refuses a second payment. The music returns on success
                                          // and on failure.
                                          if (status == platform::RewardedVideoStatus::Success)
                                              widget->PayMultiplied();
                                          widget->MusicBack();
                                      });
}

// Does not wait for the advertisement to end: `then` runs as soon as the request has been made,
// and the status callback only brings the music back.
void PencilsMoneyProfitWidget::InterstitialThen(const std::function<void()>& then) {
    if (m_audioManager) m_audioManager->PlayMusic("", MusicFadeSeconds);
    // LevelIndex counts from zero, hence the + 1. With a start level of 5, index 3 is level 4 and
    // gets no advertisement, while index 4 is level 5 and does.
    if (m_resultPanelData->LevelIndex + 1 < m_publisherAds->InterstitialStartLevel()) {
        MusicBack();
    } else {
        platform::Ref<PencilsMoneyProfitWidget> self(this);
        m_publisherAds->ShowInterstitial(
            platform::kInterstitialPlace, [self](platform::InterstitialStatus status) {
                PencilsMoneyProfitWidget* widget = self.Get();
                if (widget != nullptr && status != platform::InterstitialStatus::Show) widget->MusicBack();
            });
    }
    then();
}

void PencilsMoneyProfitWidget::OnNoThanks() {
    m_publisherAds->LogDesignEvent({"Ad", "click", "Next"});
    // Capturing the bare `this` is enough, because InterstitialThen calls the function before it
    // returns and does not keep it.
    InterstitialThen([this] { Decline(); });
}

void PencilsMoneyProfitWidget::OnReplay() {
    m_publisherAds->LogDesignEvent({"Ad", "click", "Retry"});
    InterstitialThen([this] { Replay(); });
}

void PencilsMoneyProfitWidget::OnDestroy() {
    // Undoes the swap made by OnFailureShown, under the same channel condition, before the base
    // class is torn down.
    if (isFail && IsBigNativeChannel()) {
        m_channelSdk->HideBigNative();
        m_channelSdk->ShowBanner("0");
    }
    MoneyProfitWidget::OnDestroy();
}

}  // namespace skrivo
