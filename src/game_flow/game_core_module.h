#pragma once
// The game-core module: owns the game flow. Its installer binds the state hub, the level
// resource-loader factory and the game-core data model; the module keeps the start-up loading
// screen up until the loading state is done and adds the level to every analytics event.

#include <memory>
#include <string>

#include "framework/analytics/analytics.h"
#include "game_flow/result_screen_args.h"
#include "platform/core/json_archive.h"
#include "player_data/data_model.h"

namespace platform {
class Container;
}  // namespace platform

namespace skrivo {

class GameCoreConfig;
class User;

// Answered by the loading state.
class ILoadingState {
public:
    virtual ~ILoadingState() = default;
    // True once the loading state has been left.
    virtual bool IsComplete() const = 0;
};

// The game-core record has no members: it is stored as an empty object.
class GameCoreData final : public platform::IJsonRecord {
public:
    void Describe(platform::JsonArchive&) override {}
};

class GameCoreDataModel final : public DataModelOf<GameCoreData> {
public:
    static constexpr std::string_view kFullClassName = "Tarsel.GameCore.Main.DataModel";
    std::string_view FullClassName() const override { return kFullClassName; }

    // Not saved: the outcome of the level in play, shared by the level controller,
    // colouring and the level-end states.
    std::shared_ptr<ResultScreenShowArgs> Result = std::make_shared<ResultScreenShowArgs>();
};

class GameCoreModule : public std::enable_shared_from_this<GameCoreModule> {
public:
    static constexpr const char* ModuleName = "GameCoreModule";

    void Inject(platform::Container& container);

    // Adds DefaultParameters to the analytics service's parameter fillers.
    virtual void OnInit();
    virtual ~GameCoreModule() = default;

    // True while the game's loading state has not been left.
    bool NeedWaitLoadingScreen() const;

    // Sets "level_number", "sublevel_id" and "coins", overwriting existing keys.
    OptionalParameters DefaultParameters(OptionalParameters parameters) const;

    // The sub-level in play, or the last sub-level of the level just completed (when the
    // level index has already moved on). Empty before the first level has started.
    std::string GetSublevelId() const;

    std::shared_ptr<GameCoreConfig> Config;

private:
    std::shared_ptr<ILoadingState> m_loadingState;
    std::shared_ptr<IAnalytics> m_analytics;
    std::shared_ptr<User> m_user;
};

// The game-core module's bindings: the data model, the resource-loader factory and the hub.
struct GameCoreInstaller {
    static void InstallBindings(platform::Container& container);
};

}  // namespace skrivo
