#pragma once
// The music track's state through a change: fading out the old track, switching, fading in
// the new one. Audio backends own one and mirror its clip, playing flag and volume.

#include <cstdint>

#include "platform/services/audio.h"

namespace platform {

class MusicFader {
public:
    void Play(AudioClipPtr clip, float volume, float fadeSeconds);
    void Update(float dt);

    const AudioClipPtr& Clip() const { return m_clip; }
    float Volume() const { return m_volume; }
    bool Playing() const { return m_playing; }
    bool Fading() const { return m_phase != Phase::Steady; }
    // Grows each time a track (re)starts from its beginning, so a backend knows to restart it.
    uint64_t StartCount() const { return m_startCount; }

private:
    enum class Phase { Steady, FadingOut, FadingIn };
    void Switch();

    Phase m_phase = Phase::Steady;
    AudioClipPtr m_clip;
    AudioClipPtr m_next;
    float m_volume = 0.0f;
    float m_fadeFrom = 0.0f;
    float m_target = 0.0f;
    float m_fadeSeconds = 0.0f;
    float m_elapsed = 0.0f;
    bool m_playing = false;
    uint64_t m_startCount = 0;
};

}  // namespace platform
