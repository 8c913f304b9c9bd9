#pragma once
// The sound output the game talks to: one-shot effects with pitch and volume, and one looping
// music track whose changes fade out to silence and fade the next track in. Implementations:
// HeadlessAudio (records every call) and the desktop OpenAL output.

#include <memory>

#include "platform/services/audio_clip.h"

namespace platform {

using AudioClipPtr = std::shared_ptr<const AudioClip>;

class IAudio {
public:
    virtual ~IAudio() = default;

    // Plays the clip once. A null clip does nothing; volume is clamped to 0..1 and pitch to
    // 0.05..8 (1 is the clip's own speed).
    virtual void PlaySound(const AudioClipPtr& clip, float volume = 1.0f, float pitch = 1.0f) = 0;
    virtual void SetSoundsMuted(bool muted) = 0;
    virtual bool SoundsMuted() const = 0;

    // Changes the looping track: a playing track fades out over `fadeSeconds`, then `clip`
    // starts and fades in to `volume` over the same time. A null clip leaves silence; 0 seconds
    // switches at once. A call during a change abandons it and fades from the volume reached.
    virtual void PlayMusic(const AudioClipPtr& clip, float volume, float fadeSeconds) = 0;
    void StopMusic(float fadeSeconds) { PlayMusic(nullptr, 0.0f, fadeSeconds); }
    virtual void SetMusicMuted(bool muted) = 0;
    virtual bool MusicMuted() const = 0;
    // The track that is playing or fading, or null.
    virtual const AudioClipPtr& MusicClip() const = 0;
    virtual float MusicVolume() const = 0;
    virtual bool IsMusicPlaying() const = 0;

    // Advances fades and releases finished voices; call once per frame.
    virtual void Update(float dt) = 0;
};

float ClampVolume(float volume);
float ClampPitch(float pitch);

}  // namespace platform
