#pragma once
// The offer of the pencil case, shown while colouring waits: watch a rewarded video ("Box")
// to open the case and get its pencils, or decline with the "No thanks" button, which grows in
// after m_noThanksDelay seconds. Showing it also asks for an interstitial ("IV") and, on the
// channels that carry one, swaps the banner for the big native advertisement.
//
// Lifecycle (a panel, docs/panels.md): Initialize(data) → the player watches a video that
// pays (the level gets its pencils, the panel hides) or declines (the level resumes colouring
// or completes, the panel hides); an offer the level stops waiting for hides it too →
// destroyed, when the banner comes back.

#include <memory>

#include "colouring/pencil_case_item.h"
#include "platform/scene/ref.h"
#include "platform/scene/routine.h"
#include "runner/level/skrivo_level_info.h"
#include "ui/ui_panel.h"

namespace platform {
class Button;
class IChannelSdk;
class IPublisherAds;
class Text;
class Transform;
}  // namespace platform

namespace skrivo {

class CommonGameConfig;
class IAds;
class IAnalytics;
class IAudioManager;
class LevelLoader;

class PencilCasePanel : public UiPanel<PencilCasePanelData> {
public:
    static constexpr const char* kPlace = "Box";
    static constexpr const char* kMusic = "music";
    static constexpr float kMusicFade = 0.5f;
    static constexpr float kInterstitialDelay = 0.8f;
    static constexpr float kNoThanksGrow = 0.2f;

    static void Describe(platform::FieldList<PencilCasePanel>& fields);

    void Inject(platform::Container& container) override;
    // The level is the data's, or the level on show when the data names none.
    void Initialize(std::shared_ptr<UIPanelData> data = nullptr) override;
    // An offer answered some other way (the level went on, or went) closes the panel.
    void Tick() override;

    // Asks for the rewarded video; one that plays to its end opens the case.
    void OnShowVideoClick();
    // No thanks: colouring resumes or the level completes.
    void OnDismissClick();

    SkrivoLevelInfo* Level() const { return m_levelInfo.Get(); }
    platform::Button* VideoButton() const { return m_videoButton; }
    platform::Button* NoThanksButton() const { return m_noThanksButton; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine AskForInterstitial();
    void OnVideoSucceeded();
    bool IsBigNativeChannel() const;
    // The level still waits for the player's answer: paused with its case closed.
    bool OfferStands() const;

    platform::Transform* m_noThanksTransform = nullptr;
    float m_noThanksDelay = 1.0f;
    platform::Button* m_videoButton = nullptr;
    platform::Button* m_noThanksButton = nullptr;
    platform::Text* m_pencilsCountText = nullptr;

    std::shared_ptr<IAds> m_ads;
    std::shared_ptr<IAnalytics> m_analytics;
    std::shared_ptr<IAudioManager> m_audioManager;
    std::shared_ptr<platform::IPublisherAds> m_publisherAds;
    std::shared_ptr<platform::IChannelSdk> m_channelSdk;
    std::shared_ptr<const CommonGameConfig> m_commonGameConfig;
    LevelLoader* m_levelLoader = nullptr;
    platform::Ref<SkrivoLevelInfo> m_levelInfo;
    // Answers of a video asked for before the panel went are dropped.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_videoShowing = false;
};

}  // namespace skrivo
