/*
 * Plays one looping music track and a limited set of overlapping sound effects through OpenAL.
 * Clips become device buffers on first use and are cached by clip id, then attached to a source
 * from the voice pool or to the music source. The music state decides which track plays and how
 * loud, and SyncMusic copies that to the music source after each change and on each Update. Update
 * must be called regularly, as it advances the fades and frees finished clips. Without a device
 * the context stays null and the calls make no sound.
 */
#include "platform/backends/openal/openal_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "platform/core/log.h"

namespace platform {

namespace {

ALCdevice* Device(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Context(void* p) {
    return static_cast<ALCcontext*>(p);
}

void PrepareSource(ALuint source) {
    // Flat, unpositioned playback: the game's sounds are not placed in the world.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // The position is relative to the listener, so zero keeps the source at the listener wherever
    // that is.
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
}

}  // namespace

// The members are set only once both device and context work, so a null m_context is the one test
// for silent mode that the other methods need.
OpenAlAudio::OpenAlAudio() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        Log::Warning("Audio: no sound device could be opened; the game runs silent");
        return;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Warning("Audio: the sound device could not be set up; the game runs silent");
        return;
    }
    m_device = device;
    m_context = context;
    // OpenAL keeps an error until it is read, and the loop below takes an error as the end of the
    // available sources, so an older one is cleared first.
    alGetError();
    alGenSources(1, &m_musicSource);
    PrepareSource(m_musicSource);
    alSourcei(m_musicSource, AL_LOOPING, AL_TRUE);
    for (int i = 0; i < kMaxVoices; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;  // the device offers fewer sources
        PrepareSource(source);
        m_voices.push_back(Voice{source, nullptr, 0.0f, 0});
    }
    Log::Info("Audio: OpenAL on '{0}', {1} voices", alcGetString(device, ALC_DEVICE_SPECIFIER),
              m_voices.size());
}

// Sources go before buffers because OpenAL refuses to delete a buffer that is still attached to a
// source. The context is then made non-current before it is destroyed, and the device closes last.
OpenAlAudio::~OpenAlAudio() {
    if (m_context == nullptr) return;
    for (Voice& voice : m_voices) {
        alSourceStop(voice.source);
        alDeleteSources(1, &voice.source);
    }
    alSourceStop(m_musicSource);
    alDeleteSources(1, &m_musicSource);
    for (auto& [id, entry] : m_buffers) alDeleteBuffers(1, &entry.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Context(m_context));
    alcCloseDevice(Device(m_device));
}

// Returns the cached buffer or uploads the samples as 16-bit data. Returns 0 when the upload
// fails; nothing is cached then, so the next call tries again.
unsigned OpenAlAudio::BufferFor(const AudioClipPtr& clip) {
    auto it = m_buffers.find(clip->Id());
    if (it != m_buffers.end()) return it->second.buffer;
    ALuint buffer = 0;
    // Drops stale errors so that the check below reports on this upload alone.
    alGetError();
    alGenBuffers(1, &buffer);
    const auto& samples = clip->Samples();
    // The size is in bytes: 1000 sample values make 2000 bytes.
    alBufferData(buffer, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip->SampleRate());
    if (ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log::Error("Audio: clip '{0}' could not be handed to the device (error {1})", clip->Name(), error);
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    // The entry does not keep the clip alive, which lets ReleaseFinished notice when its last
    // holder is gone.
    m_buffers[clip->Id()] = Buffer{clip, buffer};
    return buffer;
}

// Returns the first voice that is not playing, otherwise stops and returns the one with the lowest
// startedAt: with 7, 5 and 9 all playing, the voice with 5 is cut off. Null only when there are no
// voices.
OpenAlAudio::Voice* OpenAlAudio::FreeVoice() {
    if (m_voices.empty()) return nullptr;
    Voice* oldest = &m_voices.front();
    for (Voice& voice : m_voices) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) return &voice;
        if (voice.startedAt < oldest->startedAt) oldest = &voice;
    }
    // Every voice is busy: the sound that has played longest gives way.
    alSourceStop(oldest->source);
    return oldest;
}

void OpenAlAudio::PlaySound(const AudioClipPtr& clip, float volume, float pitch) {
    // Sounds requested during a pause are dropped, not queued for later.
    if (!clip || m_context == nullptr || m_paused) return;
    ALuint buffer = BufferFor(clip);
    Voice* voice = FreeVoice();
    if (buffer == 0 || voice == nullptr) return;
    voice->clip = clip;
    // The unmuted volume is stored even while sounds are muted, so SetSoundsMuted can restore it.
    voice->volume = ClampVolume(volume);
    voice->startedAt = ++m_voiceClock;
    // OpenAL accepts a new buffer only on a source that is neither playing nor paused, which
    // FreeVoice and the pause check above ensure.
    alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice->source, AL_GAIN, m_soundsMuted ? 0.0f : voice->volume);
    alSourcef(voice->source, AL_PITCH, ClampPitch(pitch));
    alSourcePlay(voice->source);
}

void OpenAlAudio::SetSoundsMuted(bool muted) {
    m_soundsMuted = muted;
    if (m_context == nullptr) return;
    // Muted voices keep playing unheard, as a muted output does.
    for (Voice& voice : m_voices) alSourcef(voice.source, AL_GAIN, muted ? 0.0f : voice.volume);
}

void OpenAlAudio::PlayMusic(const AudioClipPtr& clip, float volume, float fadeSeconds) {
    m_music.Play(clip, volume, fadeSeconds);
    SyncMusic();
}

void OpenAlAudio::SetMusicMuted(bool muted) {
    m_musicMuted = muted;
    SyncMusic();
}

// The order matters: SyncMusic takes an ended or replaced track off the music source before
// ReleaseFinished may delete its buffer.
void OpenAlAudio::Update(float dt) {
    m_music.Update(dt);
    SyncMusic();
    ReleaseFinished();
}

void OpenAlAudio::SyncMusic() {
    if (m_context == nullptr) {
        m_musicStarts = m_music.StartCount();
        return;
    }
    if (!m_music.Playing()) {
        alSourceStop(m_musicSource);
        alSourcei(m_musicSource, AL_BUFFER, 0);
    } else if (m_music.StartCount() != m_musicStarts) {
        alSourceStop(m_musicSource);
        ALuint buffer = BufferFor(m_music.Clip());
        alSourcei(m_musicSource, AL_BUFFER, static_cast<ALint>(buffer));
        if (buffer != 0 && !m_paused) alSourcePlay(m_musicSource);
    }
    m_musicStarts = m_music.StartCount();
    // Set on every call, so a fade advanced by Update becomes audible step by step.
    alSourcef(m_musicSource, AL_GAIN, m_musicMuted ? 0.0f : m_music.Volume());
}

void OpenAlAudio::SetPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    if (m_context == nullptr) return;
    if (paused) {
        auto pause = [this](ALuint source) {
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING) return;
            alSourcePause(source);
            // Only sources that were really playing are remembered; otherwise resuming would
            // replay sounds that had already finished.
            m_pausedSources.push_back(source);
        };
        for (const Voice& voice : m_voices) pause(voice.source);
        pause(m_musicSource);
        return;
    }
    for (ALuint source : m_pausedSources) alSourcePlay(source);
    m_pausedSources.clear();
    // A track that changed during the pause was set up but not started.
    ALint buffer = 0, state = AL_STOPPED;
    alGetSourcei(m_musicSource, AL_BUFFER, &buffer);
    alGetSourcei(m_musicSource, AL_SOURCE_STATE, &state);
    // The state check keeps a track that has just resumed from being played again, which would
    // send it back to its beginning.
    if (m_music.Playing() && buffer != 0 && state != AL_PLAYING) alSourcePlay(m_musicSource);
}

void OpenAlAudio::ReleaseFinished() {
    // Paused voices are not finished ones.
    if (m_context == nullptr || m_paused) return;
    for (Voice& voice : m_voices) {
        if (!voice.clip) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) continue;
        // Detaching the buffer and dropping the clip here lets the loop below delete that buffer
        // in the same call, if this voice was the last holder.
        alSourcei(voice.source, AL_BUFFER, 0);
        voice.clip.reset();
    }
    // A buffer whose clip nobody holds any more is attached to no source either.
    for (auto it = m_buffers.begin(); it != m_buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = m_buffers.erase(it);
        } else {
            ++it;
        }
    }
}

// Asks the device for each voice's state, so paused voices do not count.
int OpenAlAudio::PlayingVoiceCount() const {
    if (m_context == nullptr) return 0;
    int count = 0;
    for (const Voice& voice : m_voices) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) ++count;
    }
    return count;
}

bool OpenAlAudio::MusicSourcePlaying() const {
    if (m_context == nullptr) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(m_musicSource, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenAlAudio::MusicSourceGain() const {
    if (m_context == nullptr) return 0.0f;
    ALfloat gain = 0.0f;
    alGetSourcef(m_musicSource, AL_GAIN, &gain);
    return gain;
}

}  // namespace platform
