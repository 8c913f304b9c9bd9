#pragma once
// The full-screen ad break of the simulated publisher SDK, as a player sees one: a sponsor's
// card, a countdown with a progress bar, and a close button. A rewarded break says whether
// the reward is still to be earned; closing before the end forfeits it.

#include <memory>
#include <string>

#include "platform/services/simulated_publisher_ads.h"
#include "ui/ui_panel.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace skrivo {

class AdBreakPanelData : public UIPanelData {
public:
    AdBreakPanelData() = default;
    explicit AdBreakPanelData(std::shared_ptr<platform::SimulatedPublisherAds> ads) : Ads(std::move(ads)) {}
    std::shared_ptr<platform::SimulatedPublisherAds> Ads;
};

class AdBreakPanel : public UiPanel<AdBreakPanelData> {
public:
    static constexpr const char* kPanelKey = "5a0de1f3a6c94b7e8d2f4c6b1e3a9d70";

    static void Describe(platform::FieldList<AdBreakPanel>& fields);

    void Initialize(std::shared_ptr<UIPanelData> data = nullptr) override;
    void DeInitialize() override;
    void Tick() override;

    // The texts as they are now, for tests and screenshots.
    const platform::Text* Countdown() const { return m_countdown; }
    const platform::Text* Hint() const { return m_hint; }
    platform::Button* CloseButton() const { return m_closeButton; }

private:
    void OnCloseClick();
    void Refresh();

    platform::Text* m_title = nullptr;
    platform::Text* m_countdown = nullptr;
    platform::Text* m_hint = nullptr;
    platform::Image* m_progress = nullptr;
    platform::Button* m_closeButton = nullptr;
};

}  // namespace skrivo
