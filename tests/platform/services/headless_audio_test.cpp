/*
 * Runs the headless audio player on a clock that moves by the seconds passed to Update, so fades
 * can be checked at exact points without sound hardware. Sounds are logged as events when played.
 * Music has one current clip with a volume that ramps between calls; a change of track fades the
 * old clip to zero before the new one starts. Tests read the live volume and clip, then the event
 * log, to confirm what started, what stopped and when.
 */
#include "platform/services/headless_audio.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Gives 800 silent mono samples at 8000 Hz, a tenth of a second. The tests depend on the name and
// on clip identity, not on the sound.
AudioClipPtr Clip(const char* name) {
    return AudioClip::FromSamples(name, 8000, 1, std::vector<int16_t>(800, 0));
}

using Kind = HeadlessAudio::EventKind;

TEST(HeadlessAudioTest, RecordsSoundsWithClampedVolumeAndPitchAndTheMuteState) {
    HeadlessAudio audio;
    audio.PlaySound(Clip("hit_coin"), 0.5f, 1.25f);
    audio.Update(0.1f);
    audio.SetSoundsMuted(true);
    audio.PlaySound(Clip("glass"), 3.0f, 0.0f);
    // A null clip is ignored and leaves no event, hence the count of two below.
    audio.PlaySound(nullptr);

    ASSERT_EQ(audio.Events().size(), 2u);
    const auto& first = audio.Events()[0];
    EXPECT_EQ(first.kind, Kind::Sound);
    EXPECT_EQ(first.clip, "hit_coin");
    EXPECT_FLOAT_EQ(first.volume, 0.5f);
    EXPECT_FLOAT_EQ(first.pitch, 1.25f);
    EXPECT_FALSE(first.muted);
    EXPECT_FLOAT_EQ(first.time, 0.0f);
    const auto& second = audio.Events()[1];
    EXPECT_FLOAT_EQ(second.volume, 1.0f);
    // Volume 3.0 is cut to 1.0, and pitch 0.0 is raised to the lowest accepted value, 0.05.
    EXPECT_FLOAT_EQ(second.pitch, 0.05f);
    EXPECT_TRUE(second.muted);
    EXPECT_FLOAT_EQ(second.time, 0.1f);
    EXPECT_EQ(audio.SoundNames(), (std::vector<std::string>{"hit_coin", "glass"}));
}

TEST(HeadlessAudioTest, MusicFadesInThenCrossesThroughSilenceToTheNextTrack) {
    HeadlessAudio audio;
    auto music = Clip("music");
    auto other = Clip("other");
    audio.PlayMusic(music, 0.8f, 1.0f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.0f);
    audio.Update(0.5f);
    EXPECT_NEAR(audio.MusicVolume(), 0.4f, 1e-5f);
    audio.Update(0.5f);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.8f);

    audio.PlayMusic(other, 0.6f, 1.0f);
    EXPECT_EQ(audio.MusicClip(), music);  // fading out first
    audio.Update(0.25f);
    // A quarter of the one-second fade-out is done: 0.8 * (1 - 0.25) = 0.6.
    EXPECT_NEAR(audio.MusicVolume(), 0.6f, 1e-5f);
    audio.Update(0.75f);
    // At one full second the old track reaches zero and the new one takes over in the same Update,
    // its own fade still at the start.
    EXPECT_EQ(audio.MusicClip(), other);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.0f);
    audio.Update(0.5f);
    EXPECT_NEAR(audio.MusicVolume(), 0.3f, 1e-5f);
    // Together with the previous step this is 1.1 s of a 1 s fade, so the volume must stop at its
    // target.
    audio.Update(0.6f);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.6f);

    ASSERT_EQ(audio.Events().size(), 3u);
    EXPECT_EQ(audio.Events()[0].kind, Kind::MusicStart);
    EXPECT_EQ(audio.Events()[1].kind, Kind::MusicStop);
    // The stop carries the time the fade-out ended: 0.5 + 0.5 + 0.25 + 0.75 = 2.0.
    EXPECT_FLOAT_EQ(audio.Events()[1].time, 2.0f);
    EXPECT_EQ(audio.Events()[2].kind, Kind::MusicStart);
    EXPECT_EQ(audio.Events()[2].clip, "other");
    // The event holds the target volume, although the live volume was zero at that moment.
    EXPECT_FLOAT_EQ(audio.Events()[2].volume, 0.6f);
}

TEST(HeadlessAudioTest, NoClipFadesOutToSilence) {
    HeadlessAudio audio;
    audio.PlayMusic(Clip("music"), 1.0f, 0.0f);
    // A fade of zero seconds applies the full volume at once, before any Update.
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.0f);
    audio.StopMusic(0.5f);
    audio.Update(0.25f);
    EXPECT_NEAR(audio.MusicVolume(), 0.5f, 1e-5f);
    audio.Update(0.25f);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_FALSE(audio.MusicClip());
    audio.Update(1.0f);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.Events().back().kind, Kind::MusicStop);
}

TEST(HeadlessAudioTest, ASecondChangeAbandonsTheFirstAndFadesFromTheVolumeReached) {
    HeadlessAudio audio;
    audio.PlayMusic(Clip("music"), 1.0f, 0.0f);
    audio.PlayMusic(Clip("a"), 1.0f, 1.0f);
    audio.Update(0.5f);  // half way out
    audio.PlayMusic(Clip("b"), 1.0f, 1.0f);
    audio.Update(0.5f);
    // The second change begins at volume 0.5 and takes its own full second, so half of it leaves
    // 0.25. Restarting from 1.0 would give 0.5.
    EXPECT_NEAR(audio.MusicVolume(), 0.25f, 1e-5f);
    audio.Update(0.5f);
    EXPECT_EQ(audio.MusicClip()->Name(), "b");
    std::vector<std::string> started;
    for (const auto& e : audio.Events()) {
        if (e.kind == Kind::MusicStart) started.push_back(e.clip);
    }
    // Clip a was replaced while still waiting for the fade-out, so it leaves no start event.
    EXPECT_EQ(started, (std::vector<std::string>{"music", "b"}));
}

TEST(HeadlessAudioTest, SilentStartWithoutFadeAndMuteSwitches) {
    HeadlessAudio audio;
    audio.SetMusicMuted(true);
    audio.PlayMusic(Clip("music"), 0.7f, 2.0f);  // nothing was playing: no fade-out first
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_TRUE(audio.Events().back().muted);
    EXPECT_TRUE(audio.MusicMuted());
    audio.SetMusicMuted(false);
    EXPECT_FALSE(audio.MusicMuted());
    audio.Update(2.0f);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.7f);
}

}  // namespace
}  // namespace platform
