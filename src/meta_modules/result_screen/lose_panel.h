#pragma once
// The panel after a failed level with no restarts left: revive for a rewarded video
// ("level_revive") before the countdown runs out, or leave to the result screen. The
// countdown's end leaves as "no thanks" does. The countdown holds while the video plays; a
// video that is not watched to its end leaves the panel open. RestartPanel is the same panel
// offered while restarts are left: its restart needs no video.
//
// Lifecycle (see UIPanel): Inject takes the ads, analytics and the result screen's
// configuration; Initialize sends "offer_skip_popup", shows the revive button and starts the
// countdown; HidePanel stops it.

#include <memory>

#include "meta_modules/result_screen/lose_panel_data.h"
#include "ui/ui_panel.h"

namespace platform {
class Button;
}  // namespace platform

namespace skrivo {

class IAds;
class IAnalytics;
class ResultScreenConfig;
class TimerWidget;

class LosePanel : public UiPanel<LosePanelData> {
public:
    static constexpr const char* PopupName = "level_revive";

    static void Describe(platform::FieldList<LosePanel>& fields);

    void Inject(platform::Container& container) override;
    void Initialize(std::shared_ptr<UIPanelData> data = nullptr) override;
    void HidePanel(bool hideInstance = false) override;

    // The button handlers: revive (or restart) and "no thanks".
    virtual void OnRestartLevel();
    void OnReturnToMenu();

    platform::Button* ReviveButton() const;
    platform::Button* NoThanksButton() const { return m_noThanksButton; }
    TimerWidget* Timer() const { return m_timerWidget; }

protected:
    // Once the panel has been left by either way, its buttons and countdown do nothing more.
    bool m_left = false;
    std::shared_ptr<IAds> Ads;
    std::shared_ptr<IAnalytics> Analytics;
    std::shared_ptr<skrivo::ResultScreenConfig> ResultScreenConfig;

private:
    void Leave(bool restart);

    bool m_isReviveButtonSmall = false;
    platform::Button* m_reviveSmallButton = nullptr;
    platform::Button* m_reviveDefaultButton = nullptr;
    platform::Button* m_noThanksButton = nullptr;
    TimerWidget* m_timerWidget = nullptr;
    bool m_videoPlaying = false;
};

class RestartPanel : public LosePanel {
public:
    static void Describe(platform::FieldList<RestartPanel>& fields);
    void OnRestartLevel() override;
};

}  // namespace skrivo
