/*
 * Polls the simulated ads in Update and acts only when showing differs from m_onScreen, so each
 * begin is paired with one end. BeginBreak saves the time scale and the mute flags before
 * overriding them, and EndBreak or OnDestroy writes them back.
 */
#include "framework/ads/ad_break_screen.h"

#include "framework/ads/ad_break_panel.h"
#include "platform/core/container.h"
#include "platform/scene/world.h"
#include "ui/ui_manager.h"

namespace skrivo {

using platform::AdFill;
using platform::AdViewerChoice;

void AdBreakScreen::Inject(platform::Container& container) {
    m_uiManager = container.Resolve<UIManager>();
    m_ads = container.Resolve<platform::SimulatedPublisherAds>();
    m_audio = container.Resolve<platform::IAudio>();
}

void AdBreakScreen::Awake() {
    m_ads->SetDefaultRewarded(
        {AdFill::Filled, kLoadSeconds, kRewardedSeconds, AdViewerChoice::WaitForPlayer});
    m_ads->SetDefaultInterstitial(
        {AdFill::Filled, kLoadSeconds, kInterstitialSeconds, AdViewerChoice::WaitForPlayer});
}

void AdBreakScreen::Update() {
    const bool showing = m_ads->Showing().has_value();
    if (showing && !m_onScreen) {
        BeginBreak();
    } else if (!showing && m_onScreen) {
        EndBreak();
    }
}

void AdBreakScreen::BeginBreak() {
    m_onScreen = true;
    platform::Time& time = GetWorld().GetTime();
    // Must be read before the line below sets it to 0, or the game would stay paused after the
    // break; the mute flags follow the same order.
    m_timeScale = time.TimeScale();
    time.SetTimeScale(0.0f);
    m_soundsMuted = m_audio->SoundsMuted();
    m_musicMuted = m_audio->MusicMuted();
    m_audio->SetSoundsMuted(true);
    m_audio->SetMusicMuted(true);
    m_uiManager->ShowPanel(AdBreakPanel::kPanelKey, std::make_shared<AdBreakPanelData>(m_ads), nullptr,
                           nullptr, true);
}

void AdBreakScreen::EndBreak() {
    m_onScreen = false;
    m_uiManager->HidePanel(AdBreakPanel::kPanelKey, nullptr, true);
    GetWorld().GetTime().SetTimeScale(m_timeScale);
    m_audio->SetSoundsMuted(m_soundsMuted);
    m_audio->SetMusicMuted(m_musicMuted);
}

void AdBreakScreen::OnDestroy() {
    // No later Update will notice the end of the break, so the saved values go back here. Outside
    // a break they may be out of date and are left alone.
    if (m_onScreen) {
        GetWorld().GetTime().SetTimeScale(m_timeScale);
        m_audio->SetSoundsMuted(m_soundsMuted);
        m_audio->SetMusicMuted(m_musicMuted);
    }
}

AdBreakScreen* CreateAdBreakScreen(platform::World& world, platform::Container& container) {
    platform::GameObject* object = world.CreateGameObject("AdBreakScreen");
    // Kept inactive until Inject has run, because Awake already uses m_ads.
    object->SetActive(false);
    auto* screen = object->AddComponent<AdBreakScreen>();
    screen->Inject(container);
    object->SetActive(true);
    return screen;
}

}  // namespace skrivo
