#include "platform/backends/openal/openal_audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

#include "platform/core/log.h"

namespace platform {
namespace {

// A short sine tone written as a WAVE file image and decoded like any shipped sound.
AudioClipPtr Tone(const char* name, float seconds, int channels = 1) {
    const int rate = 22050;
    std::vector<int16_t> samples;
    for (int i = 0; i < int(seconds * rate); ++i) {
        auto s = int16_t(8000.0 * std::sin(i * 2.0 * 3.14159265 * 440.0 / rate));
        for (int c = 0; c < channels; ++c) samples.push_back(s);
    }
    std::vector<uint8_t> wav = EncodeWav(rate, channels, samples);
    return DecodeAudioClip(name, wav);
}

class OpenAlAudioTest : public ::testing::Test {
protected:
    // The null driver opens a device that mixes into nothing, as on a machine without a sound card.
    void SetUp() override { setenv("ALSOFT_DRIVERS", "null", 1); }
};

TEST_F(OpenAlAudioTest, PlaysSoundsAndLoopsMusicOnTheNullDevice) {
    OpenAlAudio audio;
    ASSERT_FALSE(audio.IsSilent());
    auto music = Tone("music", 0.2f, 2);
    audio.PlaySound(Tone("hit_coin", 1.0f), 0.5f, 1.5f);
    audio.PlaySound(Tone("glass", 1.0f), 1.0f, 0.7f);
    EXPECT_EQ(audio.PlayingVoiceCount(), 2);
    EXPECT_EQ(audio.BufferCount(), 2u);

    audio.PlayMusic(music, 0.8f, 0.0f);
    EXPECT_TRUE(audio.MusicSourcePlaying());
    EXPECT_NEAR(audio.MusicSourceGain(), 0.8f, 1e-5f);
    audio.SetMusicMuted(true);
    EXPECT_FLOAT_EQ(audio.MusicSourceGain(), 0.0f);
    audio.SetMusicMuted(false);

    audio.StopMusic(0.5f);
    audio.Update(0.25f);
    EXPECT_NEAR(audio.MusicSourceGain(), 0.4f, 1e-5f);
    audio.Update(0.25f);
    EXPECT_FALSE(audio.MusicSourcePlaying());
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST_F(OpenAlAudioTest, VoicesAreReusedAndBuffersFreedWhenClipsAreGone) {
    OpenAlAudio audio;
    ASSERT_FALSE(audio.IsSilent());
    auto click = Tone("click", 2.0f);
    for (int i = 0; i < OpenAlAudio::kMaxVoices + 5; ++i) audio.PlaySound(click);
    EXPECT_LE(audio.PlayingVoiceCount(), OpenAlAudio::kMaxVoices);
    EXPECT_EQ(audio.BufferCount(), 1u);

    audio.PlaySound(Tone("once", 0.01f));  // the caller keeps no reference to this clip
    EXPECT_EQ(audio.BufferCount(), 2u);
    click.reset();
    audio.SetSoundsMuted(true);
    EXPECT_TRUE(audio.SoundsMuted());
    // The null device mixes in real time; the short clip ends within a few updates.
    for (int i = 0; i < 200 && audio.BufferCount() > 1; ++i) {
        audio.Update(0.016f);
        struct timespec pause {
            0, 5'000'000
        };
        nanosleep(&pause, nullptr);
    }
    EXPECT_EQ(audio.BufferCount(), 1u);  // the long clip still plays, so its buffer stays
}

TEST_F(OpenAlAudioTest, PausingHoldsEverythingThatPlaysAndResumesIt) {
    OpenAlAudio audio;
    ASSERT_FALSE(audio.IsSilent());
    auto long_sound = Tone("long", 2.0f);
    audio.PlaySound(long_sound);
    audio.PlayMusic(Tone("music", 0.5f, 2), 1.0f, 0.0f);
    audio.SetPaused(true);
    EXPECT_TRUE(audio.IsPaused());
    EXPECT_EQ(audio.PlayingVoiceCount(), 0);
    EXPECT_FALSE(audio.MusicSourcePlaying());
    audio.PlaySound(Tone("dropped", 1.0f));  // asked for while out of sight: not played
    audio.Update(0.016f);
    EXPECT_EQ(audio.BufferCount(), 2u);  // the paused voice keeps its clip
    auto next = Tone("next", 0.5f, 2);
    audio.PlayMusic(next, 0.6f, 0.0f);
    EXPECT_FALSE(audio.MusicSourcePlaying());

    audio.SetPaused(false);
    EXPECT_EQ(audio.PlayingVoiceCount(), 1);
    EXPECT_TRUE(audio.MusicSourcePlaying());
    EXPECT_EQ(audio.MusicClip(), next);
}

// OpenAL reads its driver list once per process, so the failing case runs in a fresh one.
TEST_F(OpenAlAudioTest, WithoutADeviceItRunsSilentAndEveryCallWorks) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no_such_driver", 1);
            LogCapture log;
            OpenAlAudio audio;
            audio.PlaySound(Tone("hit_coin", 0.1f), 1.0f, 1.2f);
            audio.PlayMusic(Tone("music", 0.1f), 1.0f, 1.0f);
            audio.Update(0.5f);
            bool fading = std::fabs(audio.MusicVolume() - 0.5f) < 1e-4f && audio.IsMusicPlaying();
            audio.SetSoundsMuted(true);
            audio.StopMusic(0.0f);
            bool ok = audio.IsSilent() && fading && !audio.IsMusicPlaying() &&
                      audio.PlayingVoiceCount() == 0 && log.Count(LogLevel::Warning) == 1 &&
                      log.ContainsSubstring(LogLevel::Warning, "runs silent");
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform
