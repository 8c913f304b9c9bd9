/*
 * Loads a clip through the provider that Inject stores and plays it on the sounds source, so
 * Inject has to run before Execute.
 */
#include "framework/audio/play_sound_command.h"

#include "platform/core/container.h"

namespace skrivo {

void PlaySoundCommand::Inject(platform::Container& container) {
    m_assetsProvider = container.Resolve<AssetsProvider>();
}

void PlaySoundCommand::Execute() {
    // The load callback captures self, so the command lives as long as that callback does, even if
    // the caller drops it during the load.
    auto self = KeepAlive();
    AssetRefLoadExtension::TryLoadOrCallback(m_config->audioClip, *m_assetsProvider,
                                             [this, self](const platform::AssetHandle&) {
                                                 platform::AudioClipPtr clip = m_config->audioClip.Asset();
                                                 if (!clip) {
                                                     OnCompleted(false);
                                                     return;
                                                 }
                                                 m_soundsSource->PlayOneShot(clip, m_config->volume, m_pitch);
                                                 OnCompleted(true);
                                             });
}

}  // namespace skrivo
