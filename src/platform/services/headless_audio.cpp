/*
 * Turns audio calls into a list of timestamped events, while MusicFader decides which music is
 * playing. Music events come from comparing the fader's state with the last recorded one after
 * each PlayMusic and Update.
 */
#include "platform/services/headless_audio.h"

namespace platform {

void HeadlessAudio::PlaySound(const AudioClipPtr& clip, float volume, float pitch) {
    if (!clip) return;
    m_events.push_back(
        {EventKind::Sound, clip->Name(), ClampVolume(volume), ClampPitch(pitch), m_soundsMuted, m_time});
}

void HeadlessAudio::PlayMusic(const AudioClipPtr& clip, float volume, float fadeSeconds) {
    // Kept for the start event, which may be recorded by a later Update.
    m_musicTarget = ClampVolume(volume);
    m_music.Play(clip, volume, fadeSeconds);
    RecordMusicChange();
}

void HeadlessAudio::Update(float dt) {
    // Negative and NaN steps fail this test, so the clock cannot run backwards.
    if (dt > 0.0f) m_time += dt;
    m_music.Update(dt);
    RecordMusicChange();
}

void HeadlessAudio::RecordMusicChange() {
    // A changed start count reveals a swap within one call: playing before and after, it records a
    // stop, then a start.
    if (m_wasPlaying && (!m_music.Playing() || m_music.StartCount() != m_recordedStarts)) {
        m_events.push_back({EventKind::MusicStop, {}, 0.0f, 1.0f, m_musicMuted, m_time});
    }
    if (m_music.Playing() && m_music.StartCount() != m_recordedStarts) {
        m_events.push_back(
            {EventKind::MusicStart, m_music.Clip()->Name(), m_musicTarget, 1.0f, m_musicMuted, m_time});
    }
    m_recordedStarts = m_music.StartCount();
    m_wasPlaying = m_music.Playing();
}

std::vector<std::string> HeadlessAudio::SoundNames() const {
    std::vector<std::string> names;
    for (const Event& e : m_events) {
        if (e.kind == EventKind::Sound) names.push_back(e.clip);
    }
    return names;
}

}  // namespace platform
