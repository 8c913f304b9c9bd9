/*
 * Changes the music track: loads the entry's clip if needed, hands it to the music source, then
 * checks every frame until the fade is over and reports completion. Stop silences the command's
 * callbacks but does not undo a change the audio has already begun.
 */
#include "framework/audio/change_music_command.h"

#include "platform/core/container.h"

namespace skrivo {

void ChangeMusicCommand::Inject(platform::Container& container) {
    m_assetsProvider = container.Resolve<AssetsProvider>();
    m_scheduler = container.Resolve<platform::Scheduler>();
}

void ChangeMusicCommand::Execute() {
    if (!m_config) {
        ChangeTo(nullptr);
        return;
    }
    // Held by the callback so that the command outlives a slow load even if the manager lets go of
    // it.
    auto self = KeepAlive();
    AssetRefLoadExtension::TryLoadOrCallback(m_config->audioClip, *m_assetsProvider,
                                             [this, self](const platform::AssetHandle&) {
                                                 // Stop does not cancel the load, so a late clip ends
                                                 // here instead of replacing newer music.
                                                 if (m_stopped) {
                                                     return;
                                                 }
                                                 platform::AudioClipPtr clip = m_config->audioClip.Asset();
                                                 // Without a clip the change fails and the current
                                                 // track is left playing.
                                                 if (!clip) {
                                                     OnCompleted(false);
                                                     return;
                                                 }
                                                 ChangeTo(clip);
                                             });
}

void ChangeMusicCommand::ChangeTo(const platform::AudioClipPtr& clip) {
    const float volume = m_config ? m_config->volume : 0.0f;
    m_musicSource->ChangeMusic(clip, volume, m_fadeTime);
    // Nothing to wait for, for example when silence is requested and no music is playing.
    if (m_musicSource->IsMusicChanged(clip, volume)) {
        OnCompleted(true);
        return;
    }
    // The output fades on the audio's own clock; the command follows it frame by frame.
    std::weak_ptr<AbstractCommand> weak = weak_from_this();
    // Only a weak pointer is captured, so the repeating callback does not keep its own command
    // alive.
    m_fading = m_scheduler->Every(0.0f, [this, weak, clip, volume] {
        auto self = weak.lock();
        if (!self || m_stopped || !m_musicSource->IsMusicChanged(clip, volume)) {
            return;
        }
        // Cancelled before reporting, so completion is not reported again next frame; self holds
        // the command while its listeners drop theirs.
        m_fading.Cancel();
        OnCompleted(true);
    });
}

void ChangeMusicCommand::Stop() {
    m_stopped = true;
    m_fading.Cancel();
}

}  // namespace skrivo
