#pragma once
// The sound output on OpenAL (OpenAL Soft on the desktop, Web Audio in the browser):
// one-shot voices from a small pool and one looping music source. Clips become device buffers on first use
// and are freed once no one holds the clip. Without a sound device it logs one warning and runs silent: every
// call still works and the music's state still advances, only nothing is heard.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/services/audio.h"
#include "platform/services/music_fader.h"

namespace platform {

class OpenAlAudio final : public IAudio {
public:
    OpenAlAudio();
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    void PlaySound(const AudioClipPtr& clip, float volume = 1.0f, float pitch = 1.0f) override;
    void SetSoundsMuted(bool muted) override;
    bool SoundsMuted() const override { return m_soundsMuted; }

    void PlayMusic(const AudioClipPtr& clip, float volume, float fadeSeconds) override;
    void SetMusicMuted(bool muted) override;
    bool MusicMuted() const override { return m_musicMuted; }
    const AudioClipPtr& MusicClip() const override { return m_music.Clip(); }
    float MusicVolume() const override { return m_music.Volume(); }
    bool IsMusicPlaying() const override { return m_music.Playing(); }

    void Update(float dt) override;

    // While the game is out of sight (a hidden tab, a minimised window) everything that plays
    // holds where it is and goes on from there when unpaused; sounds asked for meanwhile are
    // dropped, a music change waits for the unpause to start.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }

    // True when no device opened.
    bool IsSilent() const { return m_context == nullptr; }
    // What the device is doing, for diagnostics and tests.
    int PlayingVoiceCount() const;
    bool MusicSourcePlaying() const;
    float MusicSourceGain() const;
    size_t BufferCount() const { return m_buffers.size(); }

    static constexpr int kMaxVoices = 24;

private:
    struct Voice {
        unsigned source = 0;
        AudioClipPtr clip;
        float volume = 0.0f;
        uint64_t startedAt = 0;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };

    unsigned BufferFor(const AudioClipPtr& clip);
    Voice* FreeVoice();
    void SyncMusic();
    void ReleaseFinished();

    void* m_device = nullptr;   // ALCdevice*
    void* m_context = nullptr;  // ALCcontext*
    std::vector<Voice> m_voices;
    unsigned m_musicSource = 0;
    std::map<uint64_t, Buffer> m_buffers;
    MusicFader m_music;
    uint64_t m_musicStarts = 0;
    uint64_t m_voiceClock = 0;
    bool m_soundsMuted = false;
    bool m_musicMuted = false;
    bool m_paused = false;
    std::vector<unsigned> m_pausedSources;
};

}  // namespace platform
