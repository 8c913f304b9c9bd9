#pragma once
// The older way to ask for a sound: fired on the signal bus, heard by the audio manager,
// which plays it as PlaySound(SoundName, Pitch, Cooldown). New code calls IAudioManager.

#include <string>

namespace skrivo {

struct PlaySoundSignal {
    std::string SoundName;
    float Pitch = 1.0f;
    float Cooldown = 0.0f;
};

}  // namespace skrivo
