/*
 * Forwards playback to the engine audio, picks the mute switch by the output given at
 * construction, and tells whether a music change has ended.
 */
#include "framework/audio/audio_source.h"

#include <cmath>

namespace skrivo {

bool AudioSource::Mute() const {
    return m_output == Output::Sounds ? m_audio->SoundsMuted() : m_audio->MusicMuted();
}

void AudioSource::SetMute(bool mute) {
    if (m_output == Output::Sounds) {
        m_audio->SetSoundsMuted(mute);
    } else {
        m_audio->SetMusicMuted(mute);
    }
}

void AudioSource::PlayOneShot(const platform::AudioClipPtr& clip, float volume, float pitch) {
    m_audio->PlaySound(clip, volume, pitch);
}

void AudioSource::ChangeMusic(const platform::AudioClipPtr& clip, float volume, float fadeTime) {
    m_audio->PlayMusic(clip, volume, fadeTime);
}

bool AudioSource::IsMusicChanged(const platform::AudioClipPtr& clip, float volume) const {
    if (!clip) {
        return !m_audio->IsMusicPlaying();
    }
    // The target is clamped before comparing, and the tolerance absorbs fade rounding: 0.69995
    // counts as having reached 0.7.
    return m_audio->MusicClip() == clip &&
           std::abs(m_audio->MusicVolume() - platform::ClampVolume(volume)) < 1e-4f;
}

}  // namespace skrivo
