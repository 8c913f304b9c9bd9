#pragma once
// Changes the music track: loads the entry's clip when needed, then fades the playing track
// out over the fade time, starts the new one and fades it in to the entry's volume (a null
// entry fades out to silence). Completes with true once the change has run its course, or
// with false when the clip cannot be loaded. Stop abandons the change: it never completes,
// and a change asked for afterwards takes over from the volume reached.

#include <memory>

#include "framework/asset_provider/assets_provider.h"
#include "framework/audio/audio_config.h"
#include "framework/audio/audio_source.h"
#include "framework/commands/command.h"
#include "platform/scene/scheduler.h"

namespace skrivo {

class ChangeMusicCommand : public AbstractCommand {
public:
    ChangeMusicCommand(std::shared_ptr<AudioSource> musicSource, std::shared_ptr<AudioConfig> config,
                       float fadeTime)
        : m_musicSource(std::move(musicSource)), m_config(std::move(config)), m_fadeTime(fadeTime) {}

    // Takes the AssetsProvider and the frame Scheduler.
    void Inject(platform::Container& container);
    void Execute() override;
    void Stop();

private:
    void ChangeTo(const platform::AudioClipPtr& clip);

    std::shared_ptr<AudioSource> m_musicSource;
    std::shared_ptr<AudioConfig> m_config;
    float m_fadeTime;
    std::shared_ptr<AssetsProvider> m_assetsProvider;
    std::shared_ptr<platform::Scheduler> m_scheduler;
    platform::ScheduleHandle m_fading;
    bool m_stopped = false;
};

using ChangeMusicCommandFactory =
    platform::IFactory<ChangeMusicCommand, std::shared_ptr<AudioSource>, std::shared_ptr<AudioConfig>, float>;

}  // namespace skrivo
