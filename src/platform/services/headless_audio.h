#pragma once
// Audio output that plays nothing and records what it was asked, for tests and the
// headless driver. Time advances only through Update.

#include <string>
#include <vector>

#include "platform/services/audio.h"
#include "platform/services/music_fader.h"

namespace platform {

class HeadlessAudio final : public IAudio {
public:
    enum class EventKind { Sound, MusicStart, MusicStop };
    struct Event {
        EventKind kind;
        std::string clip;  // clip name; empty for MusicStop
        float volume;      // the sound's volume, or the music's target volume
        float pitch;
        bool muted;  // the matching output was muted at that moment
        float time;  // seconds of Update time since creation
    };

    void PlaySound(const AudioClipPtr& clip, float volume = 1.0f, float pitch = 1.0f) override;
    void SetSoundsMuted(bool muted) override { m_soundsMuted = muted; }
    bool SoundsMuted() const override { return m_soundsMuted; }

    void PlayMusic(const AudioClipPtr& clip, float volume, float fadeSeconds) override;
    void SetMusicMuted(bool muted) override { m_musicMuted = muted; }
    bool MusicMuted() const override { return m_musicMuted; }
    const AudioClipPtr& MusicClip() const override { return m_music.Clip(); }
    float MusicVolume() const override { return m_music.Volume(); }
    bool IsMusicPlaying() const override { return m_music.Playing(); }

    void Update(float dt) override;

    const std::vector<Event>& Events() const { return m_events; }
    // Names of the one-shot sounds played so far, in order.
    std::vector<std::string> SoundNames() const;
    void ClearEvents() { m_events.clear(); }

private:
    void RecordMusicChange();

    MusicFader m_music;
    std::vector<Event> m_events;
    uint64_t m_recordedStarts = 0;
    bool m_wasPlaying = false;
    bool m_soundsMuted = false;
    bool m_musicMuted = false;
    float m_time = 0.0f;
    float m_musicTarget = 0.0f;
};

}  // namespace platform
