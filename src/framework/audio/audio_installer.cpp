/*
 * Sets up audio in two steps: InstallAudio binds the database, the signal and the command
 * factories, then CreateAudioManager builds the component that resolves them. They must run in
 * that order.
 */
#include "framework/audio/audio_installer.h"

#include "framework/asset_provider/assets_provider.h"
#include "framework/audio/audio_database.h"
#include "framework/audio/audio_manager.h"
#include "framework/audio/change_music_command.h"
#include "framework/audio/play_sound_command.h"
#include "framework/audio/play_sound_signal.h"
#include "platform/core/signal_bus.h"
#include "platform/scene/world.h"

namespace skrivo {

void InstallAudio(platform::Container& container) {
    auto database = std::make_shared<AudioDatabase>();
    // This only starts the read. The same object is bound below, so whoever resolves it early
    // still sees the entries once they arrive.
    database->LoadFrom(*container.Resolve<AssetsProvider>());
    container.Bind<IAudioDatabase, AudioDatabase>().FromInstance(database);
    container.Resolve<platform::SignalBus>()->DeclareSignal<PlaySoundSignal>();
    // The argument types follow the manager's Create calls: source, entry, then pitch here and
    // fade time below.
    container
        .BindFactory<PlaySoundCommand, std::shared_ptr<AudioSource>, std::shared_ptr<AudioConfig>, float>();
    container
        .BindFactory<ChangeMusicCommand, std::shared_ptr<AudioSource>, std::shared_ptr<AudioConfig>, float>();
}

AudioManager* CreateAudioManager(platform::World& world, platform::Container& container) {
    platform::GameObject* object = world.CreateGameObject("AudioManager");
    // Awake needs the services: inject while the object sleeps, then wake it.
    object->SetActive(false);
    auto* manager = object->AddComponent<AudioManager>();
    manager->Inject(container);
    object->SetActive(true);
    // Bound only once awake, when its sources exist and the stored switches are applied.
    container.Bind<IAudioManager, AudioManager>().FromInstance(manager);
    return manager;
}

}  // namespace skrivo
