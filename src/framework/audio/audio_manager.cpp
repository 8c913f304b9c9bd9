/*
 * Turns requests by name into commands: the entry found in the database goes, with one of two
 * audio sources, to a command made by a factory. Sounds are started and forgotten behind one
 * shared cool-down, while the latest music change is tracked so that a new one can stop it. The
 * switches live in the preferences, and the sources' mute state is set to match.
 */
#include "framework/audio/audio_manager.h"

#include "platform/core/container.h"
#include "platform/scene/world.h"

namespace skrivo {

namespace {

using PlaySoundHandler = platform::Delegate<void(const PlaySoundSignal&)>;

}  // namespace

void AudioManager::Inject(platform::Container& container) {
    m_signalBus = container.Resolve<platform::SignalBus>();
    m_audioDatabase = container.Resolve<IAudioDatabase>();
    m_playSoundCommandFactory = container.Resolve<PlaySoundCommandFactory>();
    m_changeMusicCommandFactory = container.Resolve<ChangeMusicCommandFactory>();
    m_preferences = container.Resolve<platform::IPreferences>();
    auto audio = container.Resolve<platform::IAudio>();
    soundsSource = std::make_shared<AudioSource>(audio, AudioSource::Output::Sounds);
    musicSource = std::make_shared<AudioSource>(audio, AudioSource::Output::Music);
}

void AudioManager::Awake() {
    m_signalBus->Subscribe<PlaySoundSignal>(PlaySoundHandler::Bind(this, &AudioManager::OnPlaySoundSignal));
    musicSource->loop = true;
    soundsSource->SetMute(!IsSoundActive());
    musicSource->SetMute(!IsMusicActive());
}

void AudioManager::OnDestroy() {
    m_signalBus->Unsubscribe<PlaySoundSignal>(PlaySoundHandler::Bind(this, &AudioManager::OnPlaySoundSignal));
    // A stopped command does not report back from its pending load or fade, so OnMusicChanged
    // cannot be relied on to clear the pointer.
    if (m_changeMusicCommand) {
        m_changeMusicCommand->Stop();
        m_changeMusicCommand.reset();
    }
}

void AudioManager::Update() {
    if (_cooldown > 0.0f) {
        // May end below zero, which still reads as expired: 0.010 left minus a frame of 0.016
        // gives -0.006.
        _cooldown -= GetWorld().GetTime().DeltaTime();
    }
}

void AudioManager::OnPlaySoundSignal(const PlaySoundSignal& signal) {
    PlaySound(signal.SoundName, signal.Pitch, signal.Cooldown);
}

void AudioManager::PlaySound(std::string_view soundName, float pitch, float cooldown) {
    // A sound refused here is dropped, not queued for later.
    if (IsCooldown() || !m_canPlay || soundName.empty()) {
        return;
    }
    std::shared_ptr<AudioConfig> config = m_audioDatabase->GetSoundByName(soundName);
    if (!config) {
        return;
    }
    m_playSoundCommandFactory->Create(soundsSource, std::move(config), pitch)->Execute();
    // An unknown name has returned above, so it never starts a cool-down.
    if (cooldown > 0.0f) {
        _cooldown = cooldown;
    }
}

void AudioManager::PlayMusic(std::string_view musicName, float fadeTime) {
    if (!m_canPlay) {
        return;
    }
    // Unlike in PlaySound, a missing entry is passed on: the command takes a null config as a
    // change to silence.
    std::shared_ptr<AudioConfig> config = m_audioDatabase->GetSoundByName(musicName);
    if (m_changeMusicCommand) {
        m_changeMusicCommand->Stop();
    }
    auto command = m_changeMusicCommandFactory->Create(musicSource, std::move(config), fadeTime);
    // Stored before Execute, which may complete at once: OnMusicChanged must find this command
    // here to clear it. The local pointer keeps the command alive when that happens.
    m_changeMusicCommand = command;
    command->AddCompleted(ICommand::CompletedHandler::Bind(this, &AudioManager::OnMusicChanged));
    command->Execute();
}

void AudioManager::OnMusicChanged(ICommand& command, bool) {
    // The identity check keeps a completion from an older command from clearing the current one.
    if (m_changeMusicCommand.get() == &command) {
        m_changeMusicCommand.reset();
    }
}

bool AudioManager::IsSoundActive() const {
    // A stored value other than 1 reads as off.
    return m_preferences->GetInt(IsSoundActiveKey, 1) == 1;
}

void AudioManager::SetIsSoundActive(bool active) {
    m_preferences->SetInt(IsSoundActiveKey, active ? 1 : 0);
    soundsSource->SetMute(!active);
}

bool AudioManager::IsMusicActive() const {
    return m_preferences->GetInt(IsMusicActiveKey, 1) == 1;
}

void AudioManager::SetIsMusicActive(bool active) {
    m_preferences->SetInt(IsMusicActiveKey, active ? 1 : 0);
    musicSource->SetMute(!active);
}

}  // namespace skrivo
