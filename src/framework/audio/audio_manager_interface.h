#pragma once
// What game code asks of the audio: short sounds and the one music track, by name, and the
// two switches the player sets. Implemented by AudioManager.

#include <string_view>

namespace skrivo {

class IAudioManager {
public:
    virtual ~IAudioManager() = default;

    // When false neither sounds nor music start.
    virtual bool CanPlay() const = 0;
    virtual void SetCanPlay(bool canPlay) = 0;
    // A `cooldown` above 0 blocks every sound (not only this one) for that many seconds.
    virtual void PlaySound(std::string_view soundName, float pitch = 1.0f, float cooldown = 0.0f) = 0;
    // Fades the track out and the named one in; a name the database lacks leaves silence.
    virtual void PlayMusic(std::string_view musicName, float fadeTime) = 0;
    virtual bool IsSoundActive() const = 0;
    virtual void SetIsSoundActive(bool active) = 0;
    virtual bool IsMusicActive() const = 0;
    virtual void SetIsMusicActive(bool active) = 0;
    virtual void MuteSounds() = 0;
    virtual void MuteMusic() = 0;
    virtual void UnMuteSounds() = 0;
    virtual void UnMuteMusic() = 0;
};

}  // namespace skrivo
