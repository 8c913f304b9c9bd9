/*
 * Feeds WAV bytes and raw samples to the clip functions and checks the clip, or the refusal, that
 * comes back. Files are made in memory: EncodeWav builds a complete one, and WavHeader builds a
 * header with chosen fields, to which a test appends its own sample bytes. Accepted input has to
 * end up as 16-bit samples whatever the source width. Refused input has to give a false result,
 * and the decode and load failures must also log an error that contains the name passed in.
 */
#include "platform/services/audio_clip.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/log.h"

namespace platform {
namespace {

// Encodes zero samples to get a bare header, then overwrites fields at their fixed WAV offsets: 20
// format, 28 byte rate, 32 block align, 34 bits per sample, 40 data size. Channels and rate stay
// as EncodeWav wrote them. No sample bytes are added, so dataBytes is just a claim until the
// caller appends them.
std::vector<uint8_t> WavHeader(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                               uint32_t dataBytes) {
    std::vector<int16_t> none;
    std::vector<uint8_t> wav = EncodeWav(int(rate), channels, none);
    std::memcpy(wav.data() + 20, &format, 2);
    uint16_t align = uint16_t(channels * bits / 8);
    uint32_t byteRate = rate * align;
    std::memcpy(wav.data() + 28, &byteRate, 4);
    std::memcpy(wav.data() + 32, &align, 2);
    std::memcpy(wav.data() + 34, &bits, 2);
    std::memcpy(wav.data() + 40, &dataBytes, 4);
    return wav;
}

TEST(AudioClipTest, WavRoundTripKeepsSamplesRateAndChannels) {
    std::vector<int16_t> samples = {0, 1000, -1000, 32767, -32768, 7};
    std::vector<uint8_t> wav = EncodeWav(22050, 2, samples);
    auto clip = DecodeAudioClip("click", wav);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "click");
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Samples(), samples);
    EXPECT_EQ(clip->FrameCount(), 3u);
    EXPECT_FLOAT_EQ(clip->DurationSeconds(), 3.0f / 22050.0f);
}

TEST(AudioClipTest, ConvertsEightBitAndFloatSamples) {
    std::vector<uint8_t> eight = WavHeader(1, 1, 8000, 8, 3);
    eight.insert(eight.end(), {0, 128, 255});
    auto clip8 = DecodeAudioClip("eight", eight);
    ASSERT_TRUE(clip8);
    // Eight-bit WAV samples are unsigned with silence at 128, so the result is (value - 128) *
    // 256: 0 gives -32768 and 255 gives 127 * 256 = 32512.
    EXPECT_EQ(clip8->Samples(), (std::vector<int16_t>{-32768, 0, 32512}));

    std::vector<uint8_t> floats = WavHeader(3, 1, 8000, 32, 12);
    for (float f : {1.0f, -0.5f, 4.0f}) {
        uint8_t bytes[4];
        std::memcpy(bytes, &f, 4);
        floats.insert(floats.end(), bytes, bytes + 4);
    }
    auto clipF = DecodeAudioClip("float", floats);
    ASSERT_TRUE(clipF);
    // Floats scale by 32767 and drop the fraction, so -0.5 becomes -16383.5 and then -16383. The
    // 4.0 is clamped to full scale instead of wrapping.
    EXPECT_EQ(clipF->Samples(), (std::vector<int16_t>{32767, -16383, 32767}));
}

TEST(AudioClipTest, DataSizeBeyondTheFileIsCutToWhatIsThere) {
    std::vector<uint8_t> wav = WavHeader(1, 1, 8000, 16, 0xFFFFFFFF);
    wav.insert(wav.end(), {1, 0, 2, 0, 3});  // two whole samples and a stray byte
    auto clip = DecodeAudioClip("stream", wav);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples(), (std::vector<int16_t>{1, 2}));
}

TEST(AudioClipTest, BadFilesLogAnErrorAndGiveNothing) {
    std::vector<uint8_t> sixChannels = WavHeader(1, 6, 8000, 16, 12);
    sixChannels.resize(sixChannels.size() + 12);
    std::vector<uint8_t> adpcm = WavHeader(2, 1, 8000, 4, 4);
    adpcm.resize(adpcm.size() + 4);
    std::vector<uint8_t> noData = EncodeWav(8000, 1, std::vector<int16_t>{1, 2});
    // Offset 36 holds the id of the data chunk. Renaming it leaves a well-formed file that has no
    // samples to find.
    std::memcpy(noData.data() + 36, "junk", 4);
    std::vector<uint8_t> empty = WavHeader(1, 1, 8000, 16, 0);
    std::vector<uint8_t> notWave = EncodeWav(8000, 1, std::vector<int16_t>{1});
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    std::vector<uint8_t> brokenOgg = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0};
    std::vector<uint8_t> unknown = {'I', 'D', '3', 4, 0, 0};

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {{"six channels", sixChannels}, {"adpcm", adpcm},      {"no data chunk", noData},
                 {"empty data", empty},         {"not wave", notWave}, {"broken ogg", brokenOgg},
                 {"unknown", unknown},          {"nothing", {}}};
    for (const Case& c : cases) {
        // A new capture for each case keeps an earlier error from satisfying this check.
        LogCapture log;
        EXPECT_FALSE(DecodeAudioClip(c.name, c.bytes)) << c.name;
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, c.name)) << c.name;
    }
}

TEST(AudioClipTest, MissingFileLogsAnError) {
    LogCapture log;
    EXPECT_FALSE(LoadAudioClipFile("no/such/sound.wav"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "no/such/sound.wav"));
}

TEST(AudioClipTest, ClipsGetDistinctIds) {
    auto a = AudioClip::FromSamples("a", 8000, 1, {1});
    auto b = AudioClip::FromSamples("b", 8000, 1, {1});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->Id(), b->Id());
    EXPECT_FALSE(AudioClip::FromSamples("none", 8000, 1, {}));
    EXPECT_FALSE(AudioClip::FromSamples("rate", 0, 1, {1}));
}

}  // namespace
}  // namespace platform
