#pragma once
// Registers the audio services in the project container: the audio database (read from its
// asset), the PlaySoundSignal on the signal bus, and the factories of the play and
// music-change commands. The container must already hold the signal bus, the preferences,
// the AssetsProvider, the frame Scheduler and the engine's platform::IAudio.
//
//   InstallAudio(container);
//   AudioManager* audio = CreateAudioManager(world, container);   // binds IAudioManager

#include "platform/core/container.h"

namespace platform {
class World;
}  // namespace platform

namespace skrivo {

class AudioManager;

void InstallAudio(platform::Container& container);

// The manager on an object of its own ("AudioManager"), injected from `container` and awake,
// bound there as AudioManager and IAudioManager. It lives as long as the object.
AudioManager* CreateAudioManager(platform::World& world, platform::Container& container);

}  // namespace skrivo
