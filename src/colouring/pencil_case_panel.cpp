/*
 * Runs the panel that offers the pencil case for a rewarded video. Initialize finds the level,
 * prepares the texts and buttons and starts the advertising; from then on the panel closes through
 * a successful video, a dismissal, or Tick noticing that the offer no longer stands. The first two
 * report to the level, while Tick just hides the panel. m_videoShowing spans the time from the
 * video request to its final status, and m_alive tells a late video callback whether the panel
 * still exists.
 */
#include "colouring/pencil_case_panel.h"

#include <string>

#include "colouring/i_coloring_controller.h"
#include "colouring/i_coloring_manager.h"
#include "framework/ads/ads_interface.h"
#include "framework/analytics/analytics.h"
#include "framework/analytics/analytics_events.h"
#include "framework/audio/audio_manager_interface.h"
#include "game_flow/level_loader.h"
#include "platform/core/container.h"
#include "platform/scene/transform.h"
#include "platform/scene/wait.h"
#include "platform/services/channel_sdk.h"
#include "platform/services/publisher_ads.h"
#include "platform/templates/fields.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "runner/game_data/common_game_config.h"
#include "runner/level/skrivo_level_info.h"

namespace skrivo {

namespace {

constexpr const char* kOfferName = "open_pencilbox";

}  // namespace

void PencilCasePanel::Describe(platform::FieldList<PencilCasePanel>& fields) {
    fields.Inherit<UIPanel>();
    fields.Add("m_noThanksTransform", &PencilCasePanel::m_noThanksTransform);
    fields.Add("m_noThanksDelay", &PencilCasePanel::m_noThanksDelay);
    fields.Add("m_videoButton", &PencilCasePanel::m_videoButton);
    fields.Add("m_noThanksButton", &PencilCasePanel::m_noThanksButton);
    fields.Add("m_pencilsCountText", &PencilCasePanel::m_pencilsCountText);
}

// Services taken with Resolve are used without a null check, those taken with TryResolve are
// tested first. Of the loader only a raw pointer is kept, so it has to outlive the panel.
void PencilCasePanel::Inject(platform::Container& container) {
    UiPanel::Inject(container);
    m_ads = container.Resolve<IAds>();
    m_analytics = container.Resolve<IAnalytics>();
    m_audioManager = container.Resolve<IAudioManager>();
    m_publisherAds = container.Resolve<platform::IPublisherAds>();
    m_channelSdk = container.TryResolve<platform::IChannelSdk>();
    m_commonGameConfig = container.TryResolve<CommonGameConfig>();
    if (auto loader = container.TryResolve<LevelLoader>()) m_levelLoader = loader.get();
}

void PencilCasePanel::Awake() {
    if (m_videoButton != nullptr) {
        auto onVideo = platform::Delegate<void()>::Bind(this, &PencilCasePanel::OnShowVideoClick);
        // Removing before adding keeps a single subscription even if Awake runs again.
        m_videoButton->OnClick -= onVideo;
        m_videoButton->OnClick += onVideo;
    }
    if (m_noThanksButton != nullptr) {
        auto onDismiss = platform::Delegate<void()>::Bind(this, &PencilCasePanel::OnDismissClick);
        m_noThanksButton->OnClick -= onDismiss;
        m_noThanksButton->OnClick += onDismiss;
    }
}

void PencilCasePanel::Initialize(std::shared_ptr<UIPanelData> data) {
    UiPanel::Initialize(std::move(data));
    SkrivoLevelInfo* level = Data() ? Data()->LevelInfo : nullptr;
    // PencilCaseItem::OnClick shows the panel by its key without passing data, so the level then
    // comes from the loader.
    if (level == nullptr && m_levelLoader != nullptr)
        level = dynamic_cast<SkrivoLevelInfo*>(m_levelLoader->CurrentLevel());
    m_levelInfo = platform::Ref<SkrivoLevelInfo>(level);
    if (m_pencilsCountText != nullptr && m_commonGameConfig)
        m_pencilsCountText->SetText("+" + std::to_string(m_commonGameConfig->pencilsInCaseCount));

    if (m_noThanksTransform != nullptr) {
        // The refusal starts at zero size and grows only after m_noThanksDelay, so the video
        // button stands alone at first.
        m_noThanksTransform->SetLocalScale({0, 0, 0});
        platform::DoScale(*m_noThanksTransform, 1.0f, kNoThanksGrow).SetDelay(m_noThanksDelay);
    }
    platform::DesignEvent impression;
    impression.sort = "Ad";
    impression.type = "impression";
    impression.position = kPlace;
    m_publisherAds->LogDesignEvent(impression);
    StartRoutine(AskForInterstitial());
    // On these channels the big native ad takes the place of the banner; OnDestroy reverses the
    // swap.
    if (IsBigNativeChannel()) {
        m_channelSdk->HideBanner();
        if (m_channelSdk->IsBigNativeEnabled()) m_channelSdk->ShowBigNative();
    }
}

void PencilCasePanel::Tick() {
    UiPanel::Tick();
    const bool shown = State() == PanelState::Show || State() == PanelState::Showing;
    // Not checked during a video, so a change in the level cannot close the panel before the
    // reward is settled.
    if (shown && !m_videoShowing && !OfferStands()) InvokeHidePanel();
}

bool PencilCasePanel::OfferStands() const {
    SkrivoLevelInfo* level = m_levelInfo.Get();
    if (level == nullptr || level->IsLevelCompleted()) return false;
    LevelPencilCase* pencilCase = level->PencilCase();
    if (pencilCase == nullptr || pencilCase->IsOpened()) return false;
    // Outside colouring an unopened case in an uncompleted level is enough; there is no paused
    // controller to look for.
    if (!level->IsColoring()) return true;
    // Offered by a tap during colouring: colouring waits while its controller is paused.
    IColoringManager* manager = level->ColoringManager();
    IColoringController* controller = manager != nullptr ? manager->ColoringController() : nullptr;
    return controller != nullptr && !controller->IsActive();
}

platform::Routine PencilCasePanel::AskForInterstitial() {
    co_await platform::WaitForSeconds(kInterstitialDelay);
    m_publisherAds->ShowInterstitial(platform::kInterstitialPlace, nullptr);
}

void PencilCasePanel::OnShowVideoClick() {
    // Refuses a second click during a video and clicks on a panel that is hiding or hidden, so one
    // offer does not start two videos.
    if (m_videoShowing || State() == PanelState::Hiding || State() == PanelState::Hide) return;
    // The debug switch pays a video at once.
    if (m_ads->IsSkipRewardedVideo()) {
        OnVideoSucceeded();
        return;
    }
    // Set before the request, so a final status that arrives at once still leaves it false.
    m_videoShowing = true;
    m_audioManager->PlayMusic("", kMusicFade);
    // The callback captures a raw this pointer. OnDestroy resets m_alive, so a status arriving
    // later finds the weak pointer expired and returns before touching the panel.
    std::weak_ptr<bool> alive = m_alive;
    m_publisherAds->ShowRewardedVideo(platform::RewardedVideoPlaces::All(kPlace),
                                      [this, alive](platform::RewardedVideoStatus status) {
                                          if (alive.expired()) return;
                                          // Show is the start of the break; every other status ends it.
                                          if (status == platform::RewardedVideoStatus::Show) return;
                                          // Any final status lets the buttons and Tick work again.
                                          // Without Success the panel stays open as long as the
                                          // offer stands, and the player can try once more.
                                          m_videoShowing = false;
                                          m_audioManager->PlayMusic(kMusic, kMusicFade);
                                          if (status == platform::RewardedVideoStatus::Success)
                                              OnVideoSucceeded();
                                      });
}

void PencilCasePanel::OnVideoSucceeded() {
    InvokeHidePanel();
    // The level is held as a Ref, so if it has gone in the meantime the panel merely hides and no
    // pencils are requested.
    if (SkrivoLevelInfo* level = m_levelInfo.Get()) level->OnPlayerGetAdditionalPencils();
}

void PencilCasePanel::OnDismissClick() {
    // Keeps a repeated click during hiding from logging the skip twice or telling the level twice.
    if (State() == PanelState::Hiding || State() == PanelState::Hide) return;
    AnalyticsParameters parameters;
    parameters.Set(std::string(analytics_events::kPopupName), kOfferName);
    m_analytics->CustomEvent(analytics_events::kOfferSkipPopup, std::move(parameters));
    InvokeHidePanel();
    if (SkrivoLevelInfo* level = m_levelInfo.Get()) level->OnPlayerDismissAdditionalPencils();
}

bool PencilCasePanel::IsBigNativeChannel() const {
    // A true result also proves that m_channelSdk is set, which is why the callers use it without
    // a check of their own.
    if (m_channelSdk == nullptr) return false;
    const std::string channel = m_channelSdk->ChannelName();
    return channel == platform::kChannel1007 || channel == platform::kChannel1005;
}

void PencilCasePanel::OnDestroy() {
    // Comes first, so that callbacks still pending are cut off before the rest is taken down.
    m_alive.reset();
    if (IsBigNativeChannel()) {
        m_channelSdk->HideBigNative();
        m_channelSdk->ShowBanner(platform::kBannerDefault);
    }
    UiPanel::OnDestroy();
}

}  // namespace skrivo
