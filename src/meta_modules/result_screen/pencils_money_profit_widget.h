#pragma once
// The game's own payout widget: MoneyProfitWidget wired to the publisher's advertising and
// channel SDKs. The profit and the x3 offer show only on a win with coins; the offer's video
// and the interstitials after a choice go through the publisher's SDK (places "CoinMore" and
// "IV"), with the music paused while they play; a failure offers only the replay (and on the
// "1005" and "1007" channels swaps the banner for the big native advertisement while shown).

#include <memory>

#include "meta_modules/result_screen/money_profit_widget.h"

namespace platform {
class IChannelSdk;
class IPublisherAds;
}  // namespace platform

namespace skrivo {

class IAudioManager;

class PencilsMoneyProfitWidget : public MoneyProfitWidget {
public:
    static constexpr const char* RewardedPlace = "CoinMore";
    static constexpr const char* OfferPopupName = "result_screen_x3_coins";
    static constexpr float InterstitialDelaySeconds = 0.8f;
    static constexpr float MusicFadeSeconds = 0.5f;

    static void Describe(platform::FieldList<PencilsMoneyProfitWidget>& fields);
    void Inject(platform::Container& container) override;

    void OnMultiplierYes() override;
    void OnNoThanks() override;
    void OnReplay() override;

protected:
    void OnBeforeShow() override;
    bool ShowsProfit() const override;
    void OnOfferShown(const MoneyProfitWidgetData& data) override;
    bool ShowsReplayOnWin() const override { return false; }
    bool ShowsDeclineOnFailure() const override { return false; }
    void OnFailureShown() override;
    void OnAfterShow() override;
    void OnDestroy() override;

private:
    bool IsBigNativeChannel() const;
    // Music off, an interstitial when the level allows one, music back when it is over; then `then`.
    void InterstitialThen(const std::function<void()>& then);
    void MusicBack();
    platform::Routine InterstitialAfterShow();

    platform::Text* m_multiplierYesMoneyProfitText = nullptr;
    std::shared_ptr<IAudioManager> m_audioManager;
    std::shared_ptr<platform::IPublisherAds> m_publisherAds;
    std::shared_ptr<platform::IChannelSdk> m_channelSdk;
    bool isFail = false;
};

}  // namespace skrivo
