/*
 * Runs the settings panel: it pauses a level while open, passes the two switches on to the audio
 * and vibration managers, and swaps advertisements on some channels. Initialize reads the
 * managers' present state into the switches, and the change handlers carry each flip back. The
 * level is held through a Ref from Initialize to DeInitialize, which resumes it, while the banner
 * returns only in OnDestroy.
 */
#include "meta_room/hud/settings_panel.h"

#include "framework/audio/audio_manager_interface.h"
#include "platform/core/container.h"
#include "platform/scene/game_object.h"
#include "platform/services/channel_sdk.h"
#include "platform/templates/fields.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "runner/haptics/vibrate_manager.h"
#include "runner/level/skrivo_level_info.h"

namespace skrivo {

void SettingsPanel::Describe(platform::FieldList<SettingsPanel>& fields) {
    fields.Inherit<UIPanel>();
    fields.Add("m_audioToggle", &SettingsPanel::m_audioToggle);
    fields.Add("m_vibroToggle", &SettingsPanel::m_vibroToggle);
    fields.Add("m_closeButton", &SettingsPanel::m_closeButton);
    fields.Add("m_gdprSettings", &SettingsPanel::m_gdprSettings);
    fields.Add("m_help", &SettingsPanel::m_help);
}

namespace {

// Exact match against either name. A missing SDK answers false, so callers may use the SDK pointer
// freely once this has returned true.
bool IsChannel(const platform::IChannelSdk* sdk, std::string_view a, std::string_view b) {
    if (sdk == nullptr) return false;
    const std::string channel = sdk->ChannelName();
    return channel == a || channel == b;
}

}  // namespace

void SettingsPanel::Inject(platform::Container& container) {
    UiPanel::Inject(container);
    m_audioManager = container.Resolve<IAudioManager>();
    m_channelSdk = container.TryResolve<platform::IChannelSdk>();
}

void SettingsPanel::Awake() {
    if (m_audioToggle != nullptr) {
        auto handler = platform::Delegate<void(bool)>::Bind(this, &SettingsPanel::OnAudioValueChanged);
        // Removing the handler before adding it keeps a single subscription even if Awake runs
        // again.
        m_audioToggle->OnValueChanged -= handler;
        m_audioToggle->OnValueChanged += handler;
    }
    if (m_vibroToggle != nullptr) {
        auto handler = platform::Delegate<void(bool)>::Bind(this, &SettingsPanel::OnVibroValueChanged);
        m_vibroToggle->OnValueChanged -= handler;
        m_vibroToggle->OnValueChanged += handler;
    }
    if (m_closeButton != nullptr) {
        auto handler = platform::Delegate<void()>::Bind(this, &SettingsPanel::OnCloseClick);
        m_closeButton->OnClick -= handler;
        m_closeButton->OnClick += handler;
    }
}

void SettingsPanel::Initialize(std::shared_ptr<UIPanelData> data) {
    UiPanel::Initialize(std::move(data));
    SkrivoLevelInfo* level = Data() ? Data()->LevelInfo : nullptr;
    m_pausedLevel = platform::Ref<SkrivoLevelInfo>(level);
    if (level != nullptr) level->SetPause(true);
    // Set without notifying, so that showing the stored state does not run the change handler and
    // write the same value back.
    if (m_audioToggle != nullptr) m_audioToggle->SetIsOnWithoutNotify(m_audioManager->IsMusicActive());
    if (m_vibroToggle != nullptr && VibrateManager::Instance() != nullptr)
        m_vibroToggle->SetIsOnWithoutNotify(VibrateManager::Instance()->IsVibroEnabled());
    if (IsChannel(m_channelSdk.get(), platform::kChannel1007, platform::kChannel1005)) {
        m_channelSdk->HideBanner();
        if (m_channelSdk->IsBigNativeEnabled()) m_channelSdk->ShowBigNative();
    }
    if (m_help != nullptr)
        m_help->SetActive(IsChannel(m_channelSdk.get(), platform::kChannel1007, platform::kChannel1008));
}

void SettingsPanel::OnDestroy() {
    if (IsChannel(m_channelSdk.get(), platform::kChannel1007, platform::kChannel1005)) {
        m_channelSdk->HideBigNative();
        m_channelSdk->ShowBanner(platform::kBannerDefault);
    }
    UiPanel::OnDestroy();
}

bool SettingsPanel::IsHelpShown() const {
    return m_help != nullptr && m_help->IsActiveInHierarchy();
}

void SettingsPanel::DeInitialize() {
    // The level may have gone while the settings were open; then there is nothing to resume.
    if (SkrivoLevelInfo* level = m_pausedLevel.Get()) level->SetPause(false);
    // Dropping the reference means a second DeInitialize cannot resume a level that something else
    // has paused since.
    m_pausedLevel = {};
    UiPanel::DeInitialize();
}

void SettingsPanel::OnAudioValueChanged(bool value) {
    m_audioManager->SetIsMusicActive(value);
    m_audioManager->SetIsSoundActive(value);
    // Keeps the switch in step when this is called directly rather than by a tap; a notifying
    // setter would call back into this handler.
    if (m_audioToggle != nullptr) m_audioToggle->SetIsOnWithoutNotify(value);
}

void SettingsPanel::OnVibroValueChanged(bool value) {
    if (VibrateManager* vibrate = VibrateManager::Instance()) vibrate->SetIsVibroEnabled(value);
}

void SettingsPanel::OnCloseClick() {
    // A second tap during the hide animation, or after it, must not start another hide.
    if (State() == PanelState::Hiding || State() == PanelState::Hide) return;
    InvokeHidePanel();
}

}  // namespace skrivo
