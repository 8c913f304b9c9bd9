/*
 * Assembles the scene inside the FlowWorld constructor: loader, configuration, container bindings,
 * saved user, then level loader, each step using the ones before it. Asset work is put off to the
 * world's next frame, so loading moves on only while frames are stepped; the constructor and
 * StartFlow step a few themselves. State, RunUntil and StateObject read an animator that stays
 * null until StartFlow has run. The recording services are bound into the container and are also
 * public members, so a test can script them and read what the game sent.
 */
#pragma once
// A headless game scene for the flow tests: the real catalogue and configuration assets, an
// in-memory save, a recording analytics service, a scripted modules controller, the level
// loader and (on request) the real state graph driven by an Animator.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/analytics/analytics.h"
#include "framework/asset_provider/asset_types.h"
#include "framework/asset_provider/assets_provider.h"
#include "game_flow/config_loading.h"
#include "game_flow/flow_services.h"
#include "game_flow/game_core_module.h"
#include "game_flow/game_flow_components.h"
#include "game_flow/game_state_types.h"
#include "game_flow/level_loader.h"
#include "game_flow/state_hub.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/assets/asset_catalog.h"
#include "platform/assets/asset_loader.h"
#include "platform/core/container.h"
#include "platform/core/json.h"
#include "platform/scene/world.h"
#include "platform/storage/memory_preferences.h"
#include "platform/templates/component_registry.h"
#include "player_data/persistence_installer.h"
#include "player_data/user.h"

namespace skrivo::testing {

// Keeps every event as the back end would see it, default parameters applied.
class RecordingAnalytics final : public IAnalytics {
public:
    // Owns a copy of the name, since the event name is passed as a view that may not outlive the
    // call.
    struct Sent {
        std::string name;
        OptionalParameters parameters;
    };

    std::vector<ParametersFillerFunction>& ParametersFiller() override { return m_fillers; }
    // The fillers are applied at the moment of sending, so parameters reflect the state at that
    // time. With trackDefaultParams false, they are kept exactly as passed.
    void CustomEvent(std::string_view eventName, OptionalParameters parameters, AnalyticsType,
                     bool trackDefaultParams) override {
        if (trackDefaultParams) {
            parameters = ApplyParametersFillers(m_fillers, std::move(parameters));
        }
        events.push_back(Sent{std::string(eventName), std::move(parameters)});
    }
    // Forwards to the other overload, so both kinds of event land in the same list and follow the
    // same rule for defaults.
    void CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType type,
                     bool trackDefaultParams) override {
        CustomEvent(analyticsEvent.Name(), analyticsEvent.Parameters(), type, trackDefaultParams);
    }
    void OnShareAnalyticsDataValueSet(AnalyticsStatus) override {}

    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& e : events) n += e.name == name ? 1 : 0;
        return n;
    }
    // Searches from the newest event backwards and gives null when the name was never sent. The
    // pointer refers into the events vector, so it must not be used after another event is
    // recorded.
    const Sent* Last(std::string_view name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->name == name) return &*it;
        }
        return nullptr;
    }

    std::vector<Sent> events;

private:
    std::vector<ParametersFillerFunction> m_fillers;
};

// Accepts or refuses module requests as the test says, and keeps them.
class ScriptedModules final : public IModulesController {
public:
    struct Request {
        std::string name;
        std::shared_ptr<AbstractArgs> args;
    };
    // The request is stored before the answer is given, so refused requests are counted too. The
    // answer is read on each call, so a test may switch it halfway through.
    bool TryShowModule(std::string_view moduleName, std::shared_ptr<AbstractArgs> args) override {
        requests.push_back(Request{std::string(moduleName), std::move(args)});
        return accept;
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& r : requests) n += r.name == name ? 1 : 0;
        return n;
    }

    bool accept = true;
    std::vector<Request> requests;
};

class FlowWorld {
public:
    // The game's catalogue with its levels replaced by bare ones (levels/flow_test/): the flow
    // is tested without playing the levels.
    static std::optional<platform::AssetCatalog> FlowCatalog() {
        auto game = platform::AssetCatalog::LoadFile("assets/catalog.json");
        if (!game) return game;
        platform::AssetCatalog flow;
        std::string error;
        // Entries are taken by value because the path may be rewritten; the game's own catalogue
        // stays unchanged.
        for (platform::AssetEntry entry : game->Entries()) {
            // The 7 is the length of "Levels/". An entry named "Levels/abc" therefore gets the
            // path "levels/flow_test/abc.json", while its other fields stay as they were.
            if (entry.name.rfind("Levels/", 0) == 0) entry.path = "levels/flow_test/" + entry.name.substr(7) + ".json";
            EXPECT_TRUE(flow.Add(entry, error)) << error;
        }
        return flow;
    }

    static constexpr float Frame = 0.02f;

    // Without the flow's components registered a test may register its own classes under
    // their names.
    explicit FlowWorld(bool registerFlowComponents = true) {
        auto catalog = FlowCatalog();
        EXPECT_TRUE(catalog.has_value()) << "tests run from the repository root";
        // Without a catalogue an empty one is used, so construction continues after the failure
        // has been reported. Each piece of loading work is scheduled for the next frame, which is
        // why the loops below have to step the world.
        loader = std::make_shared<platform::AssetLoader>(
            catalog ? *catalog : platform::AssetCatalog{}, "assets",
            [this](std::function<void()> work) { world.GetScheduler().NextFrame(std::move(work)).Detach(); });
        RegisterTemplateAssetType(*loader);
        provider = std::make_shared<AssetsProvider>(loader);
        if (registerFlowComponents) RegisterGameFlowComponents(*registry);

        auto configLoad = std::make_shared<LoadGameCoreConfigCommand>(provider);
        bool done = false;
        // Attached before Execute so that an early completion is seen. The configuration assets
        // refer to one another, so reading them can take several frames; ten is the limit. The
        // checks are EXPECT because the fatal ASSERT macros cannot be used in a constructor.
        configLoad->AddCompleted([&done](ICommand&, bool result) {
            EXPECT_TRUE(result) << "the game-flow configuration assets read cleanly";
            done = true;
        });
        configLoad->Execute();
        for (int i = 0; i < 10 && !done; ++i) world.Step(Frame);
        EXPECT_TRUE(done);
        config = configLoad->Config();

        // The store is bound before persistence is installed, and the remaining services are bound
        // before InjectQueued hands them out. Load comes after that, once the user record has had
        // its dependencies injected.
        container.Bind<platform::IPreferences>().FromInstance(preferences);
        InstallPersistence(container);
        GameCoreInstaller::InstallBindings(container);
        user = DataModel::BindData<User>(container);
        container.Bind<GameCoreConfig>().FromInstance(config);
        container.Bind<AssetsProvider>().FromInstance(provider);
        container.Bind<platform::AssetLoader>().FromInstance(loader);
        container.Bind<platform::ComponentRegistry>().FromInstance(registry);
        container.Bind<platform::Scheduler>().FromInstance(&world.GetScheduler());
        container.Bind<IAnalytics>().FromInstance(analytics);
        container.Bind<IModulesController>().FromInstance(modules);
        container.InjectQueued();
        user->Load();
        gameCore = container.Resolve<GameCoreDataModel>();
        hub = container.Resolve<StateManagerProxy>();

        levelRoot = world.CreateGameObject("Levels");
        levelRoot->SetActive(false);
        // Injected by hand, after the services it may ask for are bound. It is itself bound last,
        // after InjectQueued, so anything that resolves LevelLoader must do so once this
        // constructor has finished.
        levelLoader = world.CreateGameObject("LevelLoader")->AddComponent<LevelLoader>();
        levelLoader->SetLevelRoot(levelRoot);
        levelLoader->Inject(container);
        container.Bind<LevelLoader>().FromInstance(levelLoader);
    }

    // Creates the flow graph from its asset and registers its states; the graph enters its
    // first state on the next frame.
    void StartFlow() {
        // Call this before using the graph. An ASSERT failing in here leaves this function but not
        // the calling test, which then continues with a null animator if the asset could not be
        // read.
        auto handle = loader->LoadByName("Flow/GameFlow");
        std::optional<std::string> text;
        handle.OnCompleted([&text](const platform::AssetHandle& done) {
            // A failed load gives a null asset and leaves the text empty, which the ASSERT after
            // the loop reports. The text is copied so that it no longer depends on the asset.
            if (const platform::Asset* asset = done.Get()) text = std::string(asset->Text());
        });
        for (int i = 0; i < 3 && !text; ++i) world.Step(Frame);
        ASSERT_TRUE(text.has_value());
        controller = platform::ParseAnimatorController(*text, "flow/game_flow.json");
        ASSERT_NE(controller, nullptr);
        // The behaviour classes are registered before SetController receives the registry. The
        // states are installed afterwards, because they go into the state machine taken from the
        // animator.
        GameStateTypes::Default().RegisterBehaviours(behaviours);
        animator = world.CreateGameObject("GameFlow")->AddComponent<platform::Animator>();
        animator->SetController(controller, &behaviours);
        GameStateTypes::Default().InstallStates(*animator->GetStateMachine(), container);
        gameCoreModule = std::make_shared<GameCoreModule>();
        container.Inject(*gameCoreModule);
        gameCoreModule->OnInit();
    }

    std::string State() const { return std::string(animator->GetCurrentStateName()); }

    // Steps frames until the graph is in `state`; false when it does not get there.
    bool RunUntil(std::string_view state, int maxFrames = 20) {
        // The state is checked before each step, so a graph already there returns true without
        // spending a frame. HasStarted keeps a name read before the first state is entered from
        // counting as a match. The check after the loop covers the state reached by the last step.
        for (int i = 0; i < maxFrames; ++i) {
            if (animator->GetStateMachine()->HasStarted() && animator->GetCurrentStateName() == state)
                return true;
            world.Step(Frame);
        }
        return animator->GetCurrentStateName() == state;
    }
    void Frames(int count) { world.StepFrames(count, Frame); }

    // The User record as last saved.
    platform::Json SavedUser() const {
        // An empty Json comes back when the stored text does not parse, so a test sees missing
        // fields instead of an exception from here.
        auto json = platform::ParseJson(preferences->GetString(User::kFullClassName));
        return json ? *json : platform::Json();
    }

    template <typename T>
    T* StateObject() const {
        return animator->GetStateMachine()->GetBehaviour<T>();
    }

    // Declared first so that it is destroyed last: the container holds a pointer to this world's
    // scheduler, and the loader's callback also reaches it through this object.
    platform::World world;
    platform::Container container;
    // Created anew for each FlowWorld, so no saved data passes from one test to the next.
    std::shared_ptr<platform::MemoryPreferences> preferences =
        std::make_shared<platform::MemoryPreferences>();
    std::shared_ptr<platform::AssetLoader> loader;
    std::shared_ptr<AssetsProvider> provider;
    std::shared_ptr<platform::ComponentRegistry> registry = std::make_shared<platform::ComponentRegistry>();
    std::shared_ptr<GameCoreConfig> config;
    std::shared_ptr<User> user;
    std::shared_ptr<GameCoreDataModel> gameCore;
    std::shared_ptr<StateManagerProxy> hub;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<ScriptedModules> modules = std::make_shared<ScriptedModules>();
    // The world creates and owns these objects; the raw pointers here, like the animator below,
    // must not be deleted.
    platform::GameObject* levelRoot = nullptr;
    LevelLoader* levelLoader = nullptr;
    std::shared_ptr<const platform::AnimatorController> controller;
    platform::StateBehaviourRegistry behaviours;
    platform::Animator* animator = nullptr;
    std::shared_ptr<GameCoreModule> gameCoreModule;
};

}  // namespace skrivo::testing
