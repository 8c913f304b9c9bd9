#pragma once
// The settings: one switch for sound and music together, one for vibration, and a close
// button; both switches are kept in the preferences by their owners (the audio manager and the
// vibration manager). Opened from a level (the HUD's or the upgrade panel's settings button)
// it pauses the level while it is open; opened from the menu it pauses nothing. On the
// channels with a big native advertisement it takes the banner's place while open.

#include <memory>

#include "platform/scene/ref.h"
#include "ui/ui_panel.h"

namespace platform {
class Button;
class GameObject;
class IChannelSdk;
class Toggle;
}  // namespace platform

namespace skrivo {

class IAudioManager;
class SkrivoLevelInfo;

class SettingsPanelData : public UIPanelData {
public:
    SettingsPanelData() = default;
    explicit SettingsPanelData(SkrivoLevelInfo* levelInfo) : LevelInfo(levelInfo) {}
    // The level to pause while the settings are open; none from the menu.
    SkrivoLevelInfo* LevelInfo = nullptr;
};

class SettingsPanel : public UiPanel<SettingsPanelData> {
public:
    static constexpr const char* kPanelKey = "c73c5af94eaba2e4ca5ed0d75d274163";

    static void Describe(platform::FieldList<SettingsPanel>& fields);

    void Inject(platform::Container& container) override;
    void Initialize(std::shared_ptr<UIPanelData> data = nullptr) override;
    void DeInitialize() override;

    void OnAudioValueChanged(bool value);
    void OnVibroValueChanged(bool value);
    void OnCloseClick();
    // The privacy settings belong to the publisher's SDK; the game has nothing to show.
    void OnGDPRClick() {}

    platform::Toggle* AudioToggle() const { return m_audioToggle; }
    platform::Toggle* VibroToggle() const { return m_vibroToggle; }
    platform::Button* CloseButton() const { return m_closeButton; }
    bool IsHelpShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Toggle* m_audioToggle = nullptr;
    platform::Toggle* m_vibroToggle = nullptr;
    platform::Button* m_closeButton = nullptr;
    // Not used by the game.
    platform::GameObject* m_gdprSettings = nullptr;
    platform::GameObject* m_help = nullptr;
    std::shared_ptr<IAudioManager> m_audioManager;
    std::shared_ptr<platform::IChannelSdk> m_channelSdk;
    platform::Ref<SkrivoLevelInfo> m_pausedLevel;
};

}  // namespace skrivo
