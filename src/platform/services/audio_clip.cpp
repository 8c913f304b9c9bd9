/*
 * Turns WAVE or Ogg Vorbis bytes into clips of interleaved 16-bit samples, mono or stereo, and
 * writes such samples back out as WAVE. Bytes from a file or from memory go through one
 * dispatcher, which picks a decoder by the leading tag, and both decoders hand their samples to
 * the same factory for the last checks. Failed decoding yields a null pointer, not an exception.
 * The only state shared between clips is the atomic counter that numbers them.
 */
#include "platform/services/audio_clip.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/core/file_read.h"
#include "platform/core/log.h"

// Only the declarations: the decoder itself is compiled once in stb_vorbis_impl.cpp.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace platform {

namespace {

// Starts at 1, so 0 is not handed out as a clip id; atomic because clips may be built on several
// threads.
std::atomic<uint64_t> g_nextClipId{1};

// Assembles little-endian bytes whatever the host order: 44 AC 00 00 reads as 44100. Widening
// before the shift keeps a high top byte out of the sign bit of an int.
uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t ReadU16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

void WriteU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void WriteU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// Brings one little-endian sample to the signed 16-bit range. Wider integers keep their top two
// bytes, so 24-bit input skips one byte and 32-bit input skips two.
int16_t ConvertSample(const uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        std::memcpy(&f, p, 4);
        // Must precede the clamps: NaN fails both comparisons and would reach the integer cast,
        // which is undefined for it.
        if (!(f == f)) f = 0.0f;  // NaN
        if (f > 1.0f) f = 1.0f;
        if (f < -1.0f) f = -1.0f;
        return int16_t(f * 32767.0f);
    }
    switch (bits) {
        case 8:
            // 8-bit WAVE is unsigned with silence at 128: 128 gives 0, 0 gives -32768 and 255
            // gives 32512.
            return int16_t((int(p[0]) - 128) << 8);
        case 16:
            return int16_t(ReadU16(p));
        case 24:
            return int16_t(ReadU16(p + 1));
        default:
            return int16_t(ReadU16(p + 2));  // 32-bit: keep the high half
    }
}

// Expects the RIFF tag to have been checked by the caller. The chunk walk only records pointers
// into `bytes`; samples are converted afterwards, so the format and data chunks may come in either
// order.
std::shared_ptr<const AudioClip> DecodeWav(std::string name, std::span<const uint8_t> bytes) {
    if (bytes.size() < 12 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        Log::Error("Audio clip '{0}': not a WAVE file", name);
        return nullptr;
    }
    const uint8_t* fmt = nullptr;
    size_t fmtSize = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    // Room for a whole chunk header is required here, which also keeps `available` from wrapping
    // below zero.
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        size_t size = ReadU32(chunk + 4);
        size_t available = bytes.size() - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Unlike sample data, a format chunk that is cut short is of no use, so it stays unset
            // and the check after the loop reports it.
            if (size > available) break;
            fmt = chunk + 8;
            fmtSize = size;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Streaming writers leave the size open; take what the file really holds.
            data = chunk + 8;
            dataSize = size > available ? available : size;
        }
        if (size > available) break;
        // Chunks are padded to an even length and the pad byte is not counted in the size: a
        // 5-byte chunk advances by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    if (fmt == nullptr || fmtSize < 16 || data == nullptr) {
        Log::Error("Audio clip '{0}': WAVE file without a format or data chunk", name);
        return nullptr;
    }
    uint16_t format = ReadU16(fmt);
    int channels = ReadU16(fmt + 2);
    int sampleRate = int(ReadU32(fmt + 4));
    int bits = ReadU16(fmt + 14);
    // The extensible form keeps the real encoding in the first two bytes of its subformat field,
    // at offset 24, hence the need for 26 bytes.
    if (format == 0xFFFE && fmtSize >= 26) format = ReadU16(fmt + 24);
    bool isFloat = format == 3;
    bool supported =
        (format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) || (isFloat && bits == 32);
    if (!supported) {
        Log::Error("Audio clip '{0}': unsupported WAVE encoding (format {1}, {2} bits)", name, format, bits);
        return nullptr;
    }
    // A rate above INT32_MAX turns negative in the cast to int and is refused here too.
    if (channels < 1 || channels > 2 || sampleRate <= 0) {
        Log::Error("Audio clip '{0}': unsupported WAVE layout ({1} channels, {2} Hz)", name, channels,
                   sampleRate);
        return nullptr;
    }
    // The checks above leave 1 to 4 bytes per sample and 1 or 2 channels, so the divisor is never
    // zero. The division drops an incomplete last frame: 10 bytes of 16-bit stereo make 2 frames.
    size_t bytesPerSample = size_t(bits / 8);
    size_t frameBytes = bytesPerSample * size_t(channels);
    size_t frames = dataSize / frameBytes;
    if (frames == 0) {
        Log::Error("Audio clip '{0}': WAVE file holds no samples", name);
        return nullptr;
    }
    std::vector<int16_t> samples;
    samples.reserve(frames * size_t(channels));
    for (size_t i = 0; i < frames * size_t(channels); ++i) {
        samples.push_back(ConvertSample(data + i * bytesPerSample, bits, isFloat));
    }
    return AudioClip::FromSamples(std::move(name), sampleRate, channels, std::move(samples));
}

std::shared_ptr<const AudioClip> DecodeOgg(std::string name, std::span<const uint8_t> bytes) {
    // The decoder takes its length as an int.
    if (bytes.size() > size_t(INT32_MAX)) {
        Log::Error("Audio clip '{0}': file too large", name);
        return nullptr;
    }
    int channels = 0;
    int sampleRate = 0;
    short* output = nullptr;
    // Returns frames per channel, or a negative value on failure. The buffer it allocates with
    // malloc belongs to this function, so every path below frees it.
    int frames = stb_vorbis_decode_memory(bytes.data(), int(bytes.size()), &channels, &sampleRate, &output);
    if (frames <= 0 || output == nullptr) {
        std::free(output);
        Log::Error("Audio clip '{0}': Ogg Vorbis data could not be decoded", name);
        return nullptr;
    }
    if (channels < 1 || channels > 2) {
        std::free(output);
        Log::Error("Audio clip '{0}': unsupported Ogg Vorbis layout ({1} channels)", name, channels);
        return nullptr;
    }
    std::vector<int16_t> samples(output, output + size_t(frames) * size_t(channels));
    std::free(output);
    return AudioClip::FromSamples(std::move(name), sampleRate, channels, std::move(samples));
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : m_name(std::move(name)),
      m_sampleRate(sampleRate),
      m_channels(channels),
      m_samples(std::move(samples)),
      m_id(g_nextClipId.fetch_add(1)) {}

// Returns null, without logging, for a bad rate or channel count or less than one full frame.
std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<int16_t> samples) {
    if (sampleRate <= 0 || channels < 1 || channels > 2 || samples.size() < size_t(channels)) return nullptr;
    // Cuts a trailing partial frame so that the size stays a multiple of the channel count: 7
    // stereo samples become 6.
    samples.resize(samples.size() - samples.size() % size_t(channels));
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

// The content decides the format; `name` only labels the clip and the error messages.
std::shared_ptr<const AudioClip> DecodeAudioClip(std::string name, std::span<const uint8_t> bytes) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
        return DecodeWav(std::move(name), bytes);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return DecodeOgg(std::move(name), bytes);
    Log::Error("Audio clip '{0}': unknown sound format (expected WAVE or Ogg Vorbis)", name);
    return nullptr;
}

std::shared_ptr<const AudioClip> LoadAudioClipFile(const std::string& path) {
    auto bytes = ReadFile(path, FileCap::kAsset, "Audio clip file");
    if (!bytes) return nullptr;
    // The path becomes the clip's name. The temporary vector lives until the call returns, long
    // enough for the span made from it.
    return DecodeAudioClip(path, std::vector<uint8_t>(bytes->begin(), bytes->end()));
}

// Writes a 44-byte header and then 16-bit PCM. `samples` is interleaved, so its size counts all
// channels together.
std::vector<uint8_t> EncodeWav(int sampleRate, int channels, std::span<const int16_t> samples) {
    std::vector<uint8_t> out;
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out the 8 bytes of its own tag and size field: 4 samples are 8 data
    // bytes, giving 44 here and 52 bytes in total.
    WriteU32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    WriteU32(out, 16);
    WriteU16(out, 1);
    WriteU16(out, uint16_t(channels));
    WriteU32(out, uint32_t(sampleRate));
    // Bytes per second, then bytes per frame below: 44100 Hz stereo gives 176400 and 4.
    WriteU32(out, uint32_t(sampleRate * channels * 2));
    WriteU16(out, uint16_t(channels * 2));
    WriteU16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    WriteU32(out, dataBytes);
    for (int16_t s : samples) WriteU16(out, uint16_t(s));
    return out;
}

}  // namespace platform
