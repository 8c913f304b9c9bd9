/*
 * Runs a music change as a small state machine: Play stores the new clip and target, Update moves
 * the volume linearly, and Switch swaps the clips between the two fades. Fade-out and fade-in each
 * take the full fade time, so a 2 s fade lasts about 4 s.
 */
#include "platform/services/music_fader.h"

#include <algorithm>
#include <cmath>

namespace platform {

float ClampVolume(float volume) {
    if (!std::isfinite(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

float ClampPitch(float pitch) {
    if (!std::isfinite(pitch)) return 1.0f;
    return std::clamp(pitch, 0.05f, 8.0f);
}

void MusicFader::Play(AudioClipPtr clip, float volume, float fadeSeconds) {
    m_next = std::move(clip);
    m_target = ClampVolume(volume);
    m_fadeSeconds = std::isfinite(fadeSeconds) && fadeSeconds > 0.0f ? fadeSeconds : 0.0f;
    m_elapsed = 0.0f;
    if (m_playing && m_fadeSeconds > 0.0f) {
        m_phase = Phase::FadingOut;
        // Starts from the volume heard now, so a Play in the middle of a fade causes no jump.
        m_fadeFrom = m_volume;
    } else {
        Switch();
    }
}

void MusicFader::Switch() {
    m_clip = std::move(m_next);
    m_next.reset();
    m_elapsed = 0.0f;
    if (!m_clip) {
        m_playing = false;
        m_volume = 0.0f;
        m_phase = Phase::Steady;
        return;
    }
    m_playing = true;
    ++m_startCount;
    if (m_fadeSeconds > 0.0f) {
        m_volume = 0.0f;
        m_phase = Phase::FadingIn;
    } else {
        m_volume = m_target;
        m_phase = Phase::Steady;
    }
}

void MusicFader::Update(float dt) {
    // The negated test also rejects NaN. Past it m_fadeSeconds is above zero, since only then is a
    // fading phase entered.
    if (m_phase == Phase::Steady || !(dt > 0.0f)) return;
    m_elapsed += dt;
    float progress = std::min(m_elapsed / m_fadeSeconds, 1.0f);
    if (m_phase == Phase::FadingOut) {
        m_volume = m_fadeFrom * (1.0f - progress);
        // The new track starts counting its fade-in from the next frame.
        if (progress >= 1.0f) Switch();
    } else {
        m_volume = m_target * progress;
        if (progress >= 1.0f) m_phase = Phase::Steady;
    }
}

}  // namespace platform
