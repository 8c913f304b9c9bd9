#pragma once
// A headless world for the audio tests: the real catalogue (sounds and audio database),
// the audio services installed as the game installs them, preferences the test chooses and
// an audio output the test chooses (HeadlessAudio unless told otherwise).

#include <gtest/gtest.h>

#include <memory>

#include "framework/asset_provider/assets_provider.h"
#include "framework/audio/audio_asset_type.h"
#include "framework/audio/audio_database.h"
#include "framework/audio/audio_installer.h"
#include "framework/audio/audio_manager.h"
#include "platform/assets/asset_catalog.h"
#include "platform/assets/asset_loader.h"
#include "platform/core/container.h"
#include "platform/core/signal_bus.h"
#include "platform/scene/world.h"
#include "platform/services/headless_audio.h"
#include "platform/storage/memory_preferences.h"

namespace skrivo::testing {

class AudioWorld {
public:
    static constexpr float Frame = 0.02f;

    explicit AudioWorld(
        std::shared_ptr<platform::IPreferences> preferences = std::make_shared<platform::MemoryPreferences>(),
        std::shared_ptr<platform::IAudio> output = std::make_shared<platform::HeadlessAudio>())
        : preferences(std::move(preferences)), audio(std::move(output)) {
        auto catalog = platform::AssetCatalog::LoadFile("assets/catalog.json");
        EXPECT_TRUE(catalog.has_value()) << "tests run from the repository root";
        loader = std::make_shared<platform::AssetLoader>(
            catalog ? *catalog : platform::AssetCatalog{}, "assets",
            [this](std::function<void()> work) { world.GetScheduler().NextFrame(std::move(work)).Detach(); });
        RegisterAudioAssetType(*loader);
        container.Bind<platform::SignalBus>().AsSingle();
        container.Bind<platform::IPreferences>().FromInstance(this->preferences);
        container.Bind<platform::Scheduler>().FromInstance(&world.GetScheduler());
        container.Bind<AssetsProvider>().FromInstance(std::make_shared<AssetsProvider>(loader));
        container.Bind<platform::IAudio>().FromInstance(audio);
        InstallAudio(container);
        database = std::static_pointer_cast<AudioDatabase>(container.Resolve<IAudioDatabase>());
        for (int i = 0; i < 5 && database->audioClips.empty(); ++i) Frames(1);
        EXPECT_FALSE(database->audioClips.empty()) << "the audio database asset loads";
        manager = CreateAudioManager(world, container);
    }

    // One frame: the world and then the audio output, as the game's frame loop ticks it.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(Frame);
            audio->Update(Frame);
        }
    }
    platform::HeadlessAudio& Headless() { return static_cast<platform::HeadlessAudio&>(*audio); }

    platform::World world;
    platform::Container container;
    std::shared_ptr<platform::IPreferences> preferences;
    std::shared_ptr<platform::IAudio> audio;
    std::shared_ptr<platform::AssetLoader> loader;
    std::shared_ptr<AudioDatabase> database;
    AudioManager* manager = nullptr;
};

}  // namespace skrivo::testing
