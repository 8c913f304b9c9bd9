#pragma once
// The game's audio manager: a scene component that plays database entries by name on the
// engine audio's effects output and changes the one music track on its music output. The
// player's two switches live in the preferences under "AudioManager_IsSoundActive" and
// "AudioManager_IsMusicActive" (1 on, 0 off, missing reads as on) and mute the outputs.
//
// Lifecycle: Inject takes the services and builds the two outputs; Awake makes the music
// output loop, applies the stored switches and starts hearing PlaySoundSignal; every frame
// the sound cool-down runs down by the frame time; OnDestroy stops hearing the signal and
// abandons a music change in progress.

#include <memory>
#include <string_view>

#include "framework/audio/audio_database.h"
#include "framework/audio/audio_manager_interface.h"
#include "framework/audio/audio_source.h"
#include "framework/audio/change_music_command.h"
#include "framework/audio/play_sound_command.h"
#include "framework/audio/play_sound_signal.h"
#include "platform/core/signal_bus.h"
#include "platform/scene/component.h"
#include "platform/storage/preferences.h"

namespace skrivo {

class AudioManager final : public platform::Component, public IAudioManager {
public:
    static constexpr std::string_view IsSoundActiveKey = "AudioManager_IsSoundActive";
    static constexpr std::string_view IsMusicActiveKey = "AudioManager_IsMusicActive";

    // Takes the signal bus, the IAudioDatabase, both command factories, the preferences and
    // the engine's platform::IAudio.
    void Inject(platform::Container& container) override;

    bool CanPlay() const override { return m_canPlay; }
    void SetCanPlay(bool canPlay) override { m_canPlay = canPlay; }
    void PlaySound(std::string_view soundName, float pitch = 1.0f, float cooldown = 0.0f) override;
    void PlayMusic(std::string_view musicName, float fadeTime) override;
    bool IsSoundActive() const override;
    void SetIsSoundActive(bool active) override;
    bool IsMusicActive() const override;
    void SetIsMusicActive(bool active) override;
    void MuteSounds() override { SetIsSoundActive(false); }
    void MuteMusic() override { SetIsMusicActive(false); }
    void UnMuteSounds() override { SetIsSoundActive(true); }
    void UnMuteMusic() override { SetIsMusicActive(true); }

    bool IsCooldown() const { return _cooldown > 0.0f; }
    const std::shared_ptr<AudioSource>& SoundsSource() const { return soundsSource; }
    const std::shared_ptr<AudioSource>& MusicSource() const { return musicSource; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnPlaySoundSignal(const PlaySoundSignal& signal);
    void OnMusicChanged(ICommand& command, bool result);

    std::shared_ptr<AudioSource> soundsSource;
    std::shared_ptr<AudioSource> musicSource;
    std::shared_ptr<platform::SignalBus> m_signalBus;
    std::shared_ptr<IAudioDatabase> m_audioDatabase;
    std::shared_ptr<PlaySoundCommandFactory> m_playSoundCommandFactory;
    std::shared_ptr<ChangeMusicCommandFactory> m_changeMusicCommandFactory;
    std::shared_ptr<platform::IPreferences> m_preferences;
    std::shared_ptr<ChangeMusicCommand> m_changeMusicCommand;
    float _cooldown = 0.0f;
    bool m_canPlay = true;
};

}  // namespace skrivo
