// The opening of the first level through the game's own boot on the desktop's OpenAL
// output, written to a WAVE file by OpenAL Soft's "wave" driver: the music and the sound of
// a caught pencil are in it, and nothing once both switches are off.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "framework/audio/audio_manager_interface.h"
#include "platform/backends/openal/openal_audio.h"
#include "platform/services/audio_clip.h"
#include "runner/runner_world.h"

namespace skrivo {
namespace {

using Clock = std::chrono::steady_clock;

// Returns the level of the clip between two times in seconds, in decibels against a 16-bit full
// scale of 32768; samples that all sit near 3277 give about -20. Times become whole frames before
// the channel count is applied, so the window starts on a frame boundary. Negative times count as
// 0 and the end is cut at the clip's length. An empty or fully silent window gives -INFINITY,
// which fails any lower bound.
double RmsDb(const platform::AudioClip& clip, double from, double to) {
    const auto& samples = clip.Samples();
    const size_t channels = size_t(clip.Channels());
    const size_t first = size_t(std::max(0.0, from) * clip.SampleRate()) * channels;
    const size_t last = std::min(samples.size(), size_t(std::max(0.0, to) * clip.SampleRate()) * channels);
    double sum = 0.0;
    for (size_t i = first; i < last; ++i) sum += double(samples[i]) * double(samples[i]);
    const double rms = last > first ? std::sqrt(sum / double(last - first)) / 32768.0 : 0.0;
    return rms > 0.0 ? 20.0 * std::log10(rms) : -INFINITY;
}

TEST(LevelAudioOpenAlTest, TheLevelOpensWithMusicAndACaughtPencilIsHeardUntilTheSwitchesAreOff) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("skrivo_level_audio_" + std::to_string(Clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder);
    const auto wave = folder / "level.wav";
    const auto conf = folder / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << wave.string() << "\n";
    // OpenAL Soft lets this variable override the drivers line of the configuration, so it has to
    // go before the device is opened.
    unsetenv("ALSOFT_DRIVERS");
    setenv("ALSOFT_CONF", conf.c_str(), 1);

    double musicFrom = 0, caughtAt = 0, offAt = 0;
    {
        // Leaving this block drops the game and this reference before the file is loaded.
        auto output = std::make_shared<platform::OpenAlAudio>();
        ASSERT_FALSE(output->IsSilent()) << "the wave driver opens a device";
        // Times counted from here serve as offsets into the recording, so the clock starts right
        // after the device opens.
        const auto opened = Clock::now();
        auto now = [&] { return std::chrono::duration<double>(Clock::now() - opened).count(); };
        testing::RunnerWorld game({"level_1_a"}, "", nullptr, PlatformServices{output, nullptr, nullptr});
        ASSERT_TRUE(game.ShowLevel());
        // From here on the frames keep pace with real time, as the wave driver writes.
        auto play = [&](auto until, double longest) {
            // A condition that stays false turns this into a plain wait during which the game
            // keeps stepping.
            const double end = now() + longest;
            while (!until() && now() < end) {
                game.Step();
                std::this_thread::sleep_for(std::chrono::milliseconds(16));
            }
            return until();
        };
        ASSERT_TRUE(play([&] { return output->IsMusicPlaying(); }, 2.0));
        musicFrom = now() + 0.6;  // past the fade-in
        play([] { return false; }, 0.8);
        game.StartRun();
        const int start = game.Player()->PencilCount();
        ASSERT_TRUE(play([&] { return game.Player()->PencilCount() > start; }, 8.0)) << "a pencil is caught";
        caughtAt = now();
        play([] { return false; }, 0.6);
        auto audio = game.Resolve<IAudioManager>();
        audio->MuteSounds();
        audio->MuteMusic();
        offAt = now();
        play([] { return false; }, 1.5);
    }
    unsetenv("ALSOFT_CONF");

    auto written = platform::LoadAudioClipFile(wave.string());
    ASSERT_NE(written, nullptr);
    // The window ends 0.1 s before the catch, so that the pencil's sound cannot raise the music
    // level it is compared with.
    const double music = RmsDb(*written, musicFrom, std::min(musicFrom + 0.7, caughtAt - 0.1));
    EXPECT_GT(music, -40.0) << "the level's music";
    double loudest = -INFINITY;
    // Windows of 60 ms start every 30 ms, so they overlap and a short sound is not split between
    // two. Starting 0.15 s early allows for drift between clock and file.
    for (double t = caughtAt - 0.15; t < caughtAt + 0.4; t += 0.03) {
        loudest = std::max(loudest, RmsDb(*written, t, t + 0.06));
    }
    EXPECT_GT(loudest, music + 2.0) << "the caught pencil over the music";
    // The first 0.4 s are skipped to let audio already queued run out.
    EXPECT_LT(RmsDb(*written, offAt + 0.4, written->DurationSeconds()), -80.0)
        << "neither music nor sounds once both switches are off";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace skrivo
