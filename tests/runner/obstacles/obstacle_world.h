/*
 * Sets up in one constructor what an obstacle needs to run outside the game, then builds
 * obstacles, pencils and a runner into one world from templates. Catalogue templates and the two
 * written here go through the same Instantiate, which passes on one registry and one container and
 * turns template errors into test failures. The glass substitute reads its runner from a static
 * that MakeRunner sets and the destructor clears. Game time moves in fixed frames of 1/60 s, first
 * while the assets load and later through Step.
 */
#pragma once
// A headless scene for the obstacle tests: the catalogue's obstacle assets, the engine and
// runner components, a colours configuration, a solid ground, and a runner carrying pencils
// made in code (rows and pencils from small templates), with the log captured.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/asset_provider/asset_types.h"
#include "framework/audio/audio_manager_interface.h"
#include "platform/animation/animator.h"
#include "platform/assets/asset_catalog.h"
#include "platform/assets/asset_loader.h"
#include "platform/assets/assets_folder.h"
#include "platform/assets/loaded_assets.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_components.h"
#include "platform/render/render_resources.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"
#include "runner/game_data/common_game_config.h"
#include "runner/level/runner_components.h"
#include "runner/level/skrivo_level_info.h"
#include "runner/obstacles/glass.h"
#include "runner/obstacles/obstacle_components.h"
#include "runner/pencils/colors_config.h"
#include "runner/pencils/pencil.h"
#include "runner/player/player_controller.h"

namespace skrivo::testing {

// The glass of these scenes takes its pencils from the runner the test made.
class GlassOfTestRunner : public Glass {
public:
    static void Describe(platform::FieldList<GlassOfTestRunner>& fields) { fields.Inherit<Glass>(); }
    // Returned by reference so that MakeRunner and the destructor can assign through it. There is
    // one for the whole process, so the glasses of a scene share it and see the runner made last.
    static PlayerController*& TestRunner() {
        static PlayerController* runner = nullptr;
        return runner;
    }

protected:
    // Looked up at each call, so a glass spawned before the runner, as in the shattering test,
    // still finds it.
    PlayerController* Runner() const override { return TestRunner(); }
};

inline constexpr float FrameSeconds = 1.0f / 60.0f;

// Keeps every sound asked for, with the game time it was asked at.
class RecordingAudio final : public IAudioManager {
public:
    struct Played {
        std::string name;
        float time;
    };
    explicit RecordingAudio(const platform::World& world) : m_world(world) {}

    // Sound is reported as on whatever was set, and the setters and mutes do nothing, so code that
    // asks first still reaches PlaySound and its requests are recorded.
    bool CanPlay() const override { return true; }
    void SetCanPlay(bool) override {}
    void PlaySound(std::string_view soundName, float, float) override {
        // The name is copied, because the view may point to text that is gone once the call
        // returns. The time is the world's game time, which already includes the frames spent on
        // loading.
        played.push_back({std::string(soundName), m_world.GetTime().GameTime()});
    }
    void PlayMusic(std::string_view, float) override {}
    bool IsSoundActive() const override { return true; }
    void SetIsSoundActive(bool) override {}
    bool IsMusicActive() const override { return true; }
    void SetIsMusicActive(bool) override {}
    void MuteSounds() override {}
    void MuteMusic() override {}
    void UnMuteSounds() override {}
    void UnMuteMusic() override {}

    int Count(std::string_view name) const {
        int n = 0;
        for (const Played& sound : played) n += sound.name == name ? 1 : 0;
        return n;
    }

    std::vector<Played> played;

private:
    const platform::World& m_world;
};

inline const char* RunnerTemplate = R"({"objects": [
  {"id": "root", "name": "Runner", "components": [
    {"type": "PlayerController", "m_cameraPoint": {"ref": "cam"}, "m_movingRoot": {"ref": "body"},
     "m_layoutPrototype": {"ref": "row"}}]},
  {"id": "body", "name": "Body"},
  {"id": "cam", "name": "CameraPoint", "parent": "body", "position": [0, 2, -3]},
  {"id": "row", "name": "Row", "parent": "body", "components": [{"type": "PencilsLayout", "m_itemsCount": 5, "m_itemSize": 0.5}]}
]})";

// A trigger capsule of radius 0.1 surrounds a solid one of 0.08, so another collider enters the
// trigger before it touches the solid one. The body is kinematic and so is moved by code, not by
// forces.
inline const char* PencilTemplate = R"({"objects": [
  {"id": "root", "name": "Pencil", "tag": "Pencil", "layer": 6, "components": [
    {"type": "Rigidbody", "m_isKinematic": true},
    {"type": "CapsuleCollider", "m_isTrigger": true, "m_radius": 0.1, "m_height": 1.0, "m_center": [0, 0.5, 0]},
    {"type": "CapsuleCollider", "m_radius": 0.08, "m_height": 1.0, "m_center": [0, 0.5, 0]},
    {"type": "Pencil", "m_triggerCollider": {"path": ""}}]}
]})";

class ObstacleWorld {
public:
    ObstacleWorld() {
        registry = std::make_shared<platform::ComponentRegistry>();
        platform::RegisterPhysicsComponents(*registry);
        platform::RegisterAnimationComponents(*registry);
        platform::RegisterRenderComponents(*registry);
        RegisterRunnerComponents(*registry);
        // The obstacles' own names, with the glass that knows the test's runner.
        registry->Register<GlassOfTestRunner>("Glass");
        // Must come after the test's glass: the name is then taken, so templates that say Glass
        // get GlassOfTestRunner.
        RegisterObstacleComponents(*registry);

        const std::filesystem::path folder = AssetsFolder();
        auto catalog = platform::AssetCatalog::LoadFile(folder / platform::CatalogFileName);
        EXPECT_TRUE(catalog.has_value());
        // The loader hands work to this callback, which queues it for the world's next frame, so
        // that work waits until the world is stepped. The lambda keeps `this`, so an ObstacleWorld
        // has to stay where it was built.
        loader = std::make_unique<platform::AssetLoader>(
            std::move(*catalog), folder,
            [this](std::function<void()> work) { world.GetScheduler().NextFrame(std::move(work)).Detach(); });
        platform::RegisterRenderAssetTypes(*loader);
        RegisterTemplateAssetType(*loader);
        platform::AssetGroup group = loader->LoadByLabel("Obstacles");
        // Runs the frames that the queued work waits for. The limit of 120 frames, 2 s of game
        // time, turns a load that never ends into a failure instead of a hang.
        for (int frame = 0; frame < 120 && !group.IsDone(); ++frame) world.Step(FrameSeconds);
        EXPECT_TRUE(group.IsDone());
        assets = std::make_shared<platform::LoadedAssets>();
        assets->Add(group);

        colors = std::make_shared<ColorsConfig>();
        std::vector<ColorSettings> settings;
        for (auto [type, color] :
             {std::pair{ColorType::Red, "#e53935"}, std::pair{ColorType::Blue, "#1e88e5"},
              std::pair{ColorType::Green, "#43a047"}, std::pair{ColorType::Yellow, "#fdd835"}}) {
            ColorSettings entry;
            entry.type = type;
            platform::Color::FromHex(color, entry.trailColor);
            settings.push_back(entry);
        }
        colors->SetSettings(std::move(settings));

        container.Bind<platform::ComponentRegistry>().FromInstance(registry);
        container.Bind<platform::LoadedAssets>().FromInstance(assets);
        container.Bind<platform::RenderResources>().FromInstance(
            std::make_shared<platform::RenderResources>(assets));
        container.Bind<ColorsConfig>().FromInstance(colors);
        container.Bind<CommonGameConfig>().FromInstance(std::make_shared<CommonGameConfig>());
        audio = std::make_shared<RecordingAudio>(world);
        container.Bind<IAudioManager>().FromInstance(audio);

        // One unit high and centred at y = -0.5, so its top is at y = 0; it reaches 20 to each
        // side of the origin and 30 forward and back.
        platform::GameObject* ground = world.CreateGameObject("Ground");
        ground->GetTransform().SetPosition({0, -0.5f, 0});
        ground->SetLayer(platform::Layers::Ground);
        ground->AddComponent<platform::BoxCollider>()->SetSize({40, 1, 60});

        // The glass's level: it is only handed over, so it never wakes.
        platform::GameObject* level = world.CreateGameObject("level_test");
        level->SetActive(false);
        levelInfo = level->AddComponent<SkrivoLevelInfo>();
        // Registering the test's glass under "Glass" first made the obstacles' own
        // registration of that name complain; nothing else is expected in the log.
        log.Clear();
    }

    // The static outlives this scene while the runner dies with the world, so without this a glass
    // of the next test could read a pointer to a destroyed runner.
    ~ObstacleWorld() { GlassOfTestRunner::TestRunner() = nullptr; }

    static std::filesystem::path AssetsFolder() {
        const char* fromEnvironment = std::getenv("SKRIVO_ASSETS");
        return fromEnvironment != nullptr ? std::filesystem::path(fromEnvironment)
                                          : std::filesystem::path("assets");
    }

    // The catalogue template of that name at a world position; its errors fail the test.
    platform::GameObject* Spawn(std::string_view name, platform::Vec3 position = {}) {
        // The catalogue gives the key, and the loaded assets give the template for it. A name can
        // pass the first check and fail the second when it is listed but was not loaded. Either
        // way the test fails and null comes back, so callers check before using it.
        const platform::AssetEntry* entry = loader->Catalog().FindByName(name);
        EXPECT_NE(entry, nullptr) << name;
        if (entry == nullptr) return nullptr;
        auto source = assets->Object<const platform::Template>(platform::AssetRef{entry->key},
                                                               TemplateAssetType, "test");
        EXPECT_TRUE(source) << name;
        if (!source) return nullptr;
        return Instantiate(*source, position);
    }

    // Template errors fail the test unless `mayFail`.
    platform::GameObject* Instantiate(const platform::Template& source, platform::Vec3 position = {},
                                      bool mayFail = false) {
        platform::TemplateInstantiator instantiator(*registry);
        platform::InstantiateOptions options;
        options.position = position;
        std::vector<platform::TemplateError> errors;
        platform::GameObject* made = instantiator.Instantiate(source, world, container, options, &errors);
        // These failures are non-fatal, and the object is returned along with them. With `mayFail`
        // the errors are dropped and the caller has to judge by the object.
        if (!mayFail)
            for (const auto& error : errors) ADD_FAILURE() << error.ToString();
        return made;
    }

    platform::GameObject* InstantiateText(const char* text, platform::Vec3 position = {},
                                          bool mayFail = false) {
        auto source = platform::Template::Parse(text, "test.json");
        // `mayFail` covers errors of instantiation, not text that does not parse: that fails the
        // test in any case.
        EXPECT_TRUE(source);
        return source ? Instantiate(*source, position, mayFail) : nullptr;
    }

    // A runner at `position` carrying one pencil of each colour, in order.
    PlayerController* MakeRunner(const std::vector<ColorType>& pencils, platform::Vec3 position = {}) {
        platform::GameObject* root = InstantiateText(RunnerTemplate, position);
        if (root == nullptr) return nullptr;
        auto* runner = root->GetComponent<PlayerController>();
        runner->Init(nullptr, {}, {});
        for (ColorType color : pencils) {
            platform::GameObject* made = InstantiateText(PencilTemplate, position);
            auto* pencil = made->GetComponent<Pencil>();
            // The colour is set before Add, as the runner keeps its pencils by colour. A colour
            // listed twice gives two pencils.
            pencil->SetColor(color, nullptr, false);
            runner->Add(*pencil, true);
        }
        GlassOfTestRunner::TestRunner() = runner;
        return runner;
    }

    // A lying pencil of the track (state LevelItem) at `position`.
    Pencil* MakeTrackPencil(ColorType color, platform::Vec3 position) {
        platform::GameObject* made = InstantiateText(PencilTemplate, position);
        auto* pencil = made->GetComponent<Pencil>();
        pencil->SetColor(color, nullptr, false);
        return pencil;
    }

    void Step(float seconds) {
        // Rounds to the nearest whole frame: 0.22 s is 13.2 frames, plus 0.5 is 13.7, cut to 13.
        // Less than half a frame, such as 0.005 s, runs no frame at all.
        const int frames = static_cast<int>(seconds / FrameSeconds + 0.5f);
        world.StepFrames(frames, FrameSeconds);
    }

    // Members are destroyed in reverse order, so the log, declared first, captures until the
    // others are gone, and the world outlives the loader, whose callback uses it. Keep this order.
    platform::LogCapture log;
    platform::World world;
    std::shared_ptr<platform::ComponentRegistry> registry;
    std::unique_ptr<platform::AssetLoader> loader;
    std::shared_ptr<platform::LoadedAssets> assets;
    std::shared_ptr<ColorsConfig> colors;
    std::shared_ptr<RecordingAudio> audio;
    platform::Container container;
    SkrivoLevelInfo* levelInfo = nullptr;
};

}  // namespace skrivo::testing
