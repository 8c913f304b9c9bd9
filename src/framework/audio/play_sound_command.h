#pragma once
// Plays one database entry on the effects output: loads its clip through the entry's
// reference when needed (a clip loaded before is reused), then plays it once at the entry's
// volume and the given pitch, and completes with true. A clip that cannot be loaded is
// logged by the loader and completes with false.

#include <memory>

#include "framework/asset_provider/assets_provider.h"
#include "framework/audio/audio_config.h"
#include "framework/audio/audio_source.h"
#include "framework/commands/command.h"

namespace skrivo {

class PlaySoundCommand : public AbstractCommand {
public:
    PlaySoundCommand(std::shared_ptr<AudioSource> soundsSource, std::shared_ptr<AudioConfig> config,
                     float pitch)
        : m_soundsSource(std::move(soundsSource)), m_config(std::move(config)), m_pitch(pitch) {}

    // Takes the AssetsProvider the clips are loaded through.
    void Inject(platform::Container& container);
    void Execute() override;

private:
    std::shared_ptr<AudioSource> m_soundsSource;
    std::shared_ptr<AudioConfig> m_config;
    float m_pitch;
    std::shared_ptr<AssetsProvider> m_assetsProvider;
};

using PlaySoundCommandFactory =
    platform::IFactory<PlaySoundCommand, std::shared_ptr<AudioSource>, std::shared_ptr<AudioConfig>, float>;

}  // namespace skrivo
