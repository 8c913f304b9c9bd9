// The audio manager on the desktop's OpenAL output: what it plays is written to a WAVE file
// by OpenAL Soft's "wave" driver and listened to; the switches are kept in the desktop's
// SQLite preferences across a restart.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "audio_world.h"
#if __has_include("platform/backends/openal/openal_audio.h")
#include "platform/backends/openal/openal_audio.h"
#else
#include "platform/backends/desktop/audio/openal_audio.h"
#endif
#include "platform/backends/desktop/storage/sqlite_preferences.h"
#include "platform/services/audio_clip.h"

namespace skrivo {
namespace {

using testing::AudioWorld;

std::filesystem::path TempFolder(const char* name) {
    auto folder = std::filesystem::temp_directory_path() /
                  (std::string(name) + "_" + std::to_string(::getpid()) + "_" +
                   std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder);
    return folder;
}

std::shared_ptr<platform::IPreferences> OpenStore(const std::filesystem::path& file) {
    std::string error;
    std::shared_ptr<platform::IPreferences> store = platform::SqlitePreferences::Open(file, error);
    EXPECT_NE(store, nullptr) << error;
    return store;
}

// OpenAL Soft reads its configuration once per process, so only the wave test below opens a
// device here; the restart test listens through the headless output.
TEST(AudioOutputOpenAlTest, TheSwitchesSurviveARestart) {
    const auto folder = TempFolder("skrivo_audio_switches");
    const auto file = folder / platform::SqlitePreferences::FileName;
    {
        AudioWorld first(OpenStore(file), std::make_shared<platform::HeadlessAudio>());
        EXPECT_TRUE(first.manager->IsSoundActive());
        first.manager->MuteSounds();
        first.manager->MuteMusic();
    }
    {
        AudioWorld second(OpenStore(file), std::make_shared<platform::HeadlessAudio>());
        EXPECT_FALSE(second.manager->IsSoundActive());
        EXPECT_FALSE(second.manager->IsMusicActive());
        EXPECT_TRUE(second.audio->SoundsMuted());
        EXPECT_TRUE(second.audio->MusicMuted());
        second.manager->UnMuteMusic();
    }
    AudioWorld third(OpenStore(file), std::make_shared<platform::HeadlessAudio>());
    EXPECT_FALSE(third.manager->IsSoundActive());
    EXPECT_TRUE(third.manager->IsMusicActive());
    std::filesystem::remove_all(folder);
}

// Loudness of the written output in dBFS over [from, to) seconds; -inf for silence.
double RmsDb(const platform::AudioClip& clip, double from, double to) {
    const auto& samples = clip.Samples();
    const size_t channels = size_t(clip.Channels());
    const size_t first = size_t(from * clip.SampleRate()) * channels;
    const size_t last = std::min(samples.size(), size_t(to * clip.SampleRate()) * channels);
    double sum = 0.0;
    for (size_t i = first; i < last; ++i) sum += double(samples[i]) * double(samples[i]);
    const double rms = last > first ? std::sqrt(sum / double(last - first)) / 32768.0 : 0.0;
    return rms > 0.0 ? 20.0 * std::log10(rms) : -INFINITY;
}

// The wave file an OpenAL Soft configuration names ("[wave]" section, "file=" line), if any.
std::filesystem::path WaveFileOf(const char* confPath) {
    std::ifstream conf(confPath != nullptr ? confPath : "");
    std::string line;
    bool inWave = false;
    while (std::getline(conf, line)) {
        if (!line.empty() && line[0] == '[') inWave = line.rfind("[wave]", 0) == 0;
        if (inWave && line.rfind("file=", 0) == 0) return line.substr(5);
    }
    return {};
}

TEST(AudioOutputOpenAlTest, TheMusicAndASoundAreHeardAndNothingOnceSwitchedOff) {
    const auto folder = TempFolder("skrivo_audio_wave");
    // Run under /work/shared/tools/hear (which points OpenAL Soft at its own wave file) the
    // test writes there, so the same run can be listened to; otherwise into its own folder.
    std::filesystem::path wave = WaveFileOf(std::getenv("ALSOFT_CONF"));
    if (wave.empty()) {
        wave = folder / "out.wav";
        const auto conf = folder / "alsoft.conf";
        std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << wave.string() << "\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
    }
    unsetenv("ALSOFT_DRIVERS");
    {
        auto output = std::make_shared<platform::OpenAlAudio>();
        ASSERT_FALSE(output->IsSilent()) << "the wave driver opens a device";
        AudioWorld w(std::make_shared<platform::MemoryPreferences>(), output);
        // The wave driver writes at the pace of real time: the frames do too.
        auto play = [&w](double seconds) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            while (std::chrono::steady_clock::now() < end) {
                w.Frames(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        };
        w.manager->PlayMusic("music", 0.0f);
        play(1.2);
        w.manager->PlaySound("hit_coin");
        play(0.8);
        w.manager->MuteSounds();
        w.manager->MuteMusic();
        play(0.4);
        w.manager->PlaySound("glass");
        play(0.8);
    }
    unsetenv("ALSOFT_CONF");

    auto written = platform::LoadAudioClipFile(wave.string());
    ASSERT_NE(written, nullptr);
    ASSERT_GT(written->DurationSeconds(), 2.8f);
    // Music alone, then music with the coin on top (the device's latency is well under 0.2 s).
    const double music = RmsDb(*written, 0.4, 1.1);
    EXPECT_GT(music, -40.0) << "the music is heard";
    double loudest = -INFINITY;
    for (double t = 1.2; t < 1.6; t += 0.05) loudest = std::max(loudest, RmsDb(*written, t, t + 0.05));
    EXPECT_GT(loudest, music + 3.0) << "the coin stands out over the music";
    EXPECT_LT(RmsDb(*written, 2.6, written->DurationSeconds()), -80.0)
        << "neither music nor the glass once both switches are off";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace skrivo
