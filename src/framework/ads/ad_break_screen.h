#pragma once
// Puts the simulated publisher SDK's breaks on the screen of the interactive build: while a
// break is on, the AdBreakPanel covers the game, the game is paused (time scale 0) and both
// audio outputs are muted; when the break ends the panel goes and the time scale and the
// outputs are as they were. Only the window and the browser make one: headless runs and
// tests keep the SDK's short, unattended breaks.
//
// Lifecycle: Awake makes the SDK's breaks last as a real break does and wait for the player
// to close them; Update follows the SDK every frame.

#include <memory>

#include "platform/scene/component.h"
#include "platform/services/audio.h"
#include "platform/services/simulated_publisher_ads.h"

namespace platform {
class Container;
class World;
}  // namespace platform

namespace skrivo {

class UIManager;

class AdBreakScreen final : public platform::Component {
public:
    // Breaks as the player meets them: a short load, then five seconds (rewarded) or four
    // (interstitial) that run until the player closes them.
    static constexpr float kLoadSeconds = 0.5f;
    static constexpr float kRewardedSeconds = 5.0f;
    static constexpr float kInterstitialSeconds = 4.0f;

    // Takes the UIManager, the platform::SimulatedPublisherAds and the platform::IAudio.
    void Inject(platform::Container& container) override;

    bool IsBreakOnScreen() const { return m_onScreen; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BeginBreak();
    void EndBreak();

    std::shared_ptr<UIManager> m_uiManager;
    std::shared_ptr<platform::SimulatedPublisherAds> m_ads;
    std::shared_ptr<platform::IAudio> m_audio;
    bool m_onScreen = false;
    float m_timeScale = 1.0f;
    bool m_soundsMuted = false;
    bool m_musicMuted = false;
};

// The screen on an object of its own, injected and awake.
AdBreakScreen* CreateAdBreakScreen(platform::World& world, platform::Container& container);

}  // namespace skrivo
