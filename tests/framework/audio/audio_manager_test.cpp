/*
 * Checks the audio manager and its database against the real catalogue, using a headless output
 * that records what is played. Each test builds its own world, asks for sounds or music, then
 * steps frames of 0.02 s, in which the world advances before the output. Clips load over frames,
 * so a first request is heard only after some steps, and fades and cooldowns are measured by
 * counting frames.
 */
#include <gtest/gtest.h>

#include "audio_world.h"
#include "framework/audio/play_sound_signal.h"
#include "platform/core/log.h"

namespace skrivo {
namespace {

using platform::HeadlessAudio;
using testing::AudioWorld;

TEST(AudioManagerTest, EveryNameTheGameAsksForHasASound) {
    AudioWorld w;
    for (const char* name :
         {"music", "pencil_box", "hit_coin", "epic_skin", "catch_up_pencil", "broken_pencil", "glass"}) {
        auto config = w.database->GetSoundByName(name);
        ASSERT_NE(config, nullptr) << name;
        auto handle = config->audioClip.LoadAssetAsync(*w.container.Resolve<AssetsProvider>());
        // Waits at most three frames and stops early once the load is done, so a clip that never
        // loads fails the test instead of hanging it.
        for (int i = 0; i < 3 && !handle.IsDone(); ++i) w.Frames(1);
        auto clip = config->audioClip.Asset();
        ASSERT_NE(clip, nullptr) << name << " decodes";
        EXPECT_GT(clip->DurationSeconds(), 0.1f) << name;
        // The name is wrapped in a string_view so that text is compared and not pointers. Music
        // may last up to 60 s, an effect only 1.5 s.
        EXPECT_LT(clip->DurationSeconds(), std::string_view(name) == "music" ? 60.0f : 1.5f) << name;
    }
}

TEST(AudioManagerTest, SwitchesMuteTheOutputsAndAreStoredAsIntegers) {
    auto preferences = std::make_shared<platform::MemoryPreferences>();
    // Stored before the world is built, because its constructor creates the manager, which picks
    // up the saved switches.
    preferences->SetInt(AudioManager::IsSoundActiveKey, 0);
    AudioWorld w(preferences);
    EXPECT_FALSE(w.manager->IsSoundActive());
    EXPECT_TRUE(w.audio->SoundsMuted()) << "a stored 0 mutes the effects from the start";
    EXPECT_TRUE(w.manager->IsMusicActive()) << "a missing key reads as on";
    EXPECT_FALSE(w.audio->MusicMuted());

    w.manager->UnMuteSounds();
    // The fallback of -1 is neither switch value, so reading 1 proves that the key was really
    // written.
    EXPECT_EQ(preferences->GetInt(AudioManager::IsSoundActiveKey, -1), 1);
    EXPECT_FALSE(w.audio->SoundsMuted());
    w.manager->MuteMusic();
    EXPECT_EQ(preferences->GetInt(AudioManager::IsMusicActiveKey, -1), 0);
    EXPECT_TRUE(w.audio->MusicMuted());
}

TEST(AudioManagerTest, PlaysANamedSoundOnceItsClipHasLoaded) {
    AudioWorld w;
    w.manager->PlaySound("hit_coin", 1.25f);
    EXPECT_TRUE(w.Headless().SoundNames().empty()) << "the clip is still loading";
    w.Frames(3);
    ASSERT_EQ(w.Headless().SoundNames(), std::vector<std::string>{"Sounds/hit_coin"});
    EXPECT_FLOAT_EQ(w.Headless().Events().back().pitch, 1.25f);
    EXPECT_FLOAT_EQ(w.Headless().Events().back().volume, w.database->GetSoundByName("hit_coin")->volume);

    // Loaded once: the second time it plays at once.
    w.manager->PlaySound("hit_coin");
    // No frame has run since the second call, so the count of 2 shows that a loaded clip plays
    // inside the call.
    EXPECT_EQ(w.Headless().SoundNames().size(), 2u);
}

TEST(AudioManagerTest, NothingPlaysForUnknownOrEmptyNamesOrWhenPlayingIsOff) {
    AudioWorld w;
    // Capture begins after the world is built, so only errors from the calls below are counted.
    platform::LogCapture log;
    w.manager->PlaySound("");
    w.manager->PlaySound("no_such_sound");
    // The two calls above test the names; from here on the names are valid and only this switch
    // can keep them silent.
    w.manager->SetCanPlay(false);
    w.manager->PlaySound("glass");
    w.manager->PlayMusic("music", 0.0f);
    w.Frames(4);
    EXPECT_TRUE(w.Headless().Events().empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}

TEST(AudioManagerTest, ACooldownBlocksEverySoundForItsFrameTime) {
    AudioWorld w;
    // The cooldown starts with the call, while the clip is still loading, and is checked before
    // any frame runs. At 0.02 s a frame, 14 frames reach 0.28 s and still block, and two more
    // reach 0.32 s and release it.
    w.manager->PlaySound("glass", 1.0f, 0.3f);
    EXPECT_TRUE(w.manager->IsCooldown());
    w.manager->PlaySound("hit_coin");
    w.Frames(14);  // 0.28 s
    w.manager->PlaySound("hit_coin");
    w.Frames(2);  // 0.32 s
    EXPECT_FALSE(w.manager->IsCooldown());
    w.manager->PlaySound("broken_pencil");
    w.Frames(3);
    // Both hit_coin requests are missing from the list: a blocked sound is dropped, not queued for
    // later.
    EXPECT_EQ(w.Headless().SoundNames(), (std::vector<std::string>{"Sounds/glass", "Sounds/broken_pencil"}));
}

TEST(AudioManagerTest, PlaySoundSignalPlaysLikeACall) {
    AudioWorld w;
    w.container.Resolve<platform::SignalBus>()->Fire(PlaySoundSignal{"catch_up_pencil", 0.8f, 0.0f});
    w.Frames(3);
    ASSERT_EQ(w.Headless().SoundNames(), std::vector<std::string>{"Sounds/catch_up_pencil"});
    EXPECT_FLOAT_EQ(w.Headless().Events().back().pitch, 0.8f);
}

TEST(AudioManagerTest, MusicFadesInAndAMissingNameFadesItOutToSilence) {
    AudioWorld w;
    const float volume = w.database->GetSoundByName("music")->volume;
    w.manager->PlayMusic("music", 0.5f);
    // Three frames are 0.06 s of a 0.5 s fade, so the volume must still be below its target. The
    // 30 that follow bring the total to 0.66 s, past the end.
    w.Frames(3);
    ASSERT_TRUE(w.audio->IsMusicPlaying());
    EXPECT_LT(w.audio->MusicVolume(), volume);
    w.Frames(30);
    EXPECT_FLOAT_EQ(w.audio->MusicVolume(), volume);

    w.manager->PlayMusic("", 0.5f);
    // Ten frames are 0.2 s of the 0.5 s fade, so the music is quieter but not stopped; 20 more
    // make 0.6 s, after which the clip is let go too.
    w.Frames(10);
    EXPECT_TRUE(w.audio->IsMusicPlaying()) << "still fading out";
    EXPECT_LT(w.audio->MusicVolume(), volume);
    w.Frames(20);
    EXPECT_FALSE(w.audio->IsMusicPlaying());
    EXPECT_EQ(w.audio->MusicClip(), nullptr);
}

TEST(AudioManagerTest, ASecondMusicChangeTakesOverFromTheVolumeReached) {
    AudioWorld w;
    const float volume = w.database->GetSoundByName("music")->volume;
    // A fade time of zero brings the music to full volume as soon as the clip has loaded, giving
    // the next fade a known start.
    w.manager->PlayMusic("music", 0.0f);
    w.Frames(3);
    ASSERT_FLOAT_EQ(w.audio->MusicVolume(), volume);

    w.manager->PlayMusic("", 1.0f);
    w.Frames(25);  // half way out
    const float reached = w.audio->MusicVolume();
    EXPECT_NEAR(reached, volume * 0.5f, 0.05f);
    w.manager->PlayMusic("music", 1.0f);
    // One frame is a fiftieth of the one-second fade, so the volume may move only slightly. With
    // 0.4 reached, it must lie above 0.36 and at most at 0.4.
    w.Frames(1);
    EXPECT_LE(w.audio->MusicVolume(), reached) << "no jump back to full volume";
    EXPECT_GT(w.audio->MusicVolume(), reached * 0.9f);
    // 120 frames are 2.4 s, enough for a full fade out and a full fade in of one second each.
    w.Frames(120);
    EXPECT_FLOAT_EQ(w.audio->MusicVolume(), volume);
    EXPECT_TRUE(w.audio->IsMusicPlaying());
}

TEST(AudioManagerTest, ASoundWhoseClipCannotBeLoadedIsOneLoggedErrorAndSilence) {
    AudioWorld w;
    auto broken = std::make_shared<AudioConfig>();
    broken->audioClipName = "broken";
    broken->audioClip = AssetReferenceAudioClip(std::string("0123456789abcdef0123456789abcdef"));
    // Added straight to the database, so the lookup by name succeeds and the failure comes from
    // loading the clip.
    w.database->audioClips.push_back(broken);
    platform::LogCapture log;
    w.manager->PlaySound("broken");
    w.Frames(3);
    w.manager->PlaySound("broken");
    // Music shares the failure already met by the sound, so this request adds no second error.
    w.manager->PlayMusic("broken", 0.5f);
    w.Frames(3);
    EXPECT_TRUE(w.Headless().Events().empty());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u) << "the clip is asked for once";
    w.manager->PlaySound("glass");
    w.Frames(3);
    EXPECT_EQ(w.Headless().SoundNames(), std::vector<std::string>{"Sounds/glass"}) << "the game goes on";
}

TEST(AudioDatabaseTest, BadEntriesAreLoggedAndLeftOut) {
    platform::LogCapture log;
    auto json = platform::ParseJson(R"({"audioClips": [
        {"audioClipName": "ok", "audioClip": "0123456789abcdef0123456789ABCDEF", "volume": 0.5},
        {"audioClipName": "", "audioClip": "0123456789abcdef0123456789abcdef"},
        {"audioClipName": "nokey", "audioClip": "sounds/x.ogg"},
        {"audioClipName": "loud", "audioClip": "0123456789abcdef0123456789abcdef", "volume": 7},
        12]})");
    ASSERT_TRUE(json);
    auto database = AudioDatabase::FromJson(*json, "sounds/db.json");
    // Five entries go in and two stay. Three are dropped with an error each, while "loud" is kept
    // with its volume of 7 cut to 1 and logs the fourth error.
    ASSERT_EQ(database->audioClips.size(), 2u);
    // The key was written with capital letters and is stored in lower case.
    EXPECT_EQ(database->GetSoundByName("ok")->audioClip.AssetGUID(), "0123456789abcdef0123456789abcdef");
    EXPECT_FLOAT_EQ(database->GetSoundByName("ok")->volume, 0.5f);
    EXPECT_FLOAT_EQ(database->GetSoundByName("loud")->volume, 1.0f);
    EXPECT_EQ(database->GetSoundByName("nokey"), nullptr);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 4u);
    // The message names the file and the entry's zero-based position, so index 2 is the third
    // entry, "nokey".
    EXPECT_TRUE(log.ContainsSubstring(platform::LogLevel::Error, "sounds/db.json: /audioClips/2: audioClip"));
}

}  // namespace
}  // namespace skrivo
