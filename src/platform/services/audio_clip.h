#pragma once
// A decoded sound: interleaved 16-bit samples ready for any audio backend. Clips are shared
// (std::shared_ptr<const AudioClip>) so a backend can keep one alive while it still plays.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AudioClip {
public:
    // Returns null for an empty sample set, a channel count other than 1 or 2, or a rate of 0.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<int16_t> samples);

    const std::string& Name() const { return m_name; }
    int SampleRate() const { return m_sampleRate; }
    int Channels() const { return m_channels; }
    const std::vector<int16_t>& Samples() const { return m_samples; }
    size_t FrameCount() const { return m_samples.size() / static_cast<size_t>(m_channels); }
    float DurationSeconds() const {
        return static_cast<float>(FrameCount()) / static_cast<float>(m_sampleRate);
    }
    // Unique for the run: backends key their device buffers by it.
    uint64_t Id() const { return m_id; }

    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

private:
    std::string m_name;
    int m_sampleRate;
    int m_channels;
    std::vector<int16_t> m_samples;
    uint64_t m_id;
};

// Decodes a RIFF/WAVE file (PCM 8, 16, 24 or 32 bit, or 32-bit float; mono or stereo) or an
// Ogg Vorbis file, recognised by its first bytes. Bad data logs an error naming `name` and
// returns null.
std::shared_ptr<const AudioClip> DecodeAudioClip(std::string name, std::span<const uint8_t> bytes);

// Reads and decodes a file; a missing or unreadable file logs an error and returns null.
std::shared_ptr<const AudioClip> LoadAudioClipFile(const std::string& path);

// Writes a 16-bit PCM WAVE file image; used by tools and tests that need a sound to load.
std::vector<uint8_t> EncodeWav(int sampleRate, int channels, std::span<const int16_t> samples);

}  // namespace platform
