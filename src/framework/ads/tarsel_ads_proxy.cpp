/*
 * Checks each rewarded request with CanShow, then forwards it with wrapped callbacks that update
 * the proxy's own state before the caller hears the result. IsUnderShowing goes up before
 * forwarding; OnVideoOver lowers it and stamps the time from which the pause is measured.
 */
#include "framework/ads/tarsel_ads_proxy.h"

#include "framework/analytics/analytics_events.h"
#include "platform/core/container.h"
#include "platform/services/localization.h"
#include "ui/localized_text.h"
#include "ui/notification_popup_panel.h"
#include "ui/ui_manager.h"
#include "ui/ui_panels.h"

namespace skrivo {

void TarselAdsProxy::Inject(platform::Container& container) {
    UiManager = container.Resolve<UIManager>().get();
    Analytics = container.Resolve<IAnalytics>();
    m_localization = container.TryResolve<platform::ILocalization>();
    if (!RealTime) {
        RealTime = &SecondsSinceProgramStart;
    }
}

int TarselAdsProxy::CanShow() const {
    // Comes first because a service may read as unavailable while its own video runs; reason 2
    // would then bring a needless popup and failure event.
    if (IsUnderShowing) return 1;
    if (!Ads->IsRewardedVideoAvailable()) return 2;
    // A video over at 10.0 blocks requests up to and including 10.5. The initial -1.0 blocks none
    // on a clock that starts at 0.
    if (RealTime() <= LastShowingTime + kRepeatIntervalSeconds) return 3;
    return 0;
}

void TarselAdsProxy::TryShowRewardedVideo(AdCallback onClosed, AdCallback onFinished,
                                          AdCallback onFinishedSuccess, AdErrorCallback onError,
                                          const std::string& placement) {
    const int reason = CanShow();
    if (reason != 0) {
        if (reason == 2) {
            OnAdFailedEvent(*Analytics, analytics_events::kAdRewardedFail, "RewardedVideo is not ready",
                            placement);
            ShowNotReadyNotification();
        }
        if (onError) onError("-1");
        return;
    }
    // Set before the call, so a callback that runs during it can still lower the flag.
    IsUnderShowing = true;
    Ads->TryShowRewardedVideo(
        [this, onClosed] {
            // Done before onClosed, so a new request made inside that callback is not refused as a
            // video still running, though the half-second pause still applies.
            OnVideoOver();
            if (onClosed) onClosed();
        },
        std::move(onFinished),
        [this, onFinishedSuccess] {
            // If success and close both arrive for one video, the later one restarts the pause.
            OnVideoOver();
            if (onFinishedSuccess) onFinishedSuccess();
        },
        [this, onError](const std::string& errorCode) {
            OnVideoOver();
            // The service could not get a video (no fill, no network, a failed show): news to the
            // player, as a refusal for want of a video above is.
            ShowNotReadyNotification();
            if (onError) onError(errorCode);
        },
        placement);
}

void TarselAdsProxy::OnVideoOver() {
    IsUnderShowing = false;
    LastShowingTime = RealTime();
}

void TarselAdsProxy::ShowNotReadyNotification() {
    const std::string text = TranslateOr(m_localization.get(), kNotReadyKey, kNotReadyFallback);
    UiManager->ShowPanel(Meta::UI::UIPanels::NotificationPopupPanel,
                         std::make_shared<NotificationPopupPanelData>(text, kNotificationLifeTime));
}

}  // namespace skrivo
