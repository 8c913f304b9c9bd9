#pragma once
// One of the engine audio's two outputs, as the audio manager and its commands address it:
// the effects output plays clips once, the music output holds one looping track whose
// changes fade through silence (see platform/services/audio.h).

#include <memory>

#include "platform/services/audio.h"

namespace skrivo {

class AudioSource {
public:
    enum class Output { Sounds, Music };

    AudioSource(std::shared_ptr<platform::IAudio> audio, Output output)
        : m_audio(std::move(audio)), m_output(output) {}

    Output GetOutput() const { return m_output; }
    platform::IAudio& Audio() const { return *m_audio; }

    bool Mute() const;
    void SetMute(bool mute);

    // Effects output: the clip once, at `volume` and `pitch`.
    void PlayOneShot(const platform::AudioClipPtr& clip, float volume, float pitch);

    // Music output: fades the playing track out over `fadeTime`, then starts `clip` and fades
    // it in to `volume`; a null clip leaves silence. True once that change has run its course
    // (the new track at its volume, or silence).
    void ChangeMusic(const platform::AudioClipPtr& clip, float volume, float fadeTime);
    bool IsMusicChanged(const platform::AudioClipPtr& clip, float volume) const;

    // The music track loops by design; kept for the manager's start-up.
    bool loop = false;

private:
    std::shared_ptr<platform::IAudio> m_audio;
    Output m_output;
};

}  // namespace skrivo
