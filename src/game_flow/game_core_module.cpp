/*
 * Supplies analytics events with the player's level, sub-level and coins, tells whether the
 * loading screen must stay, and binds the module's services. Inject must precede OnInit, which
 * registers the filler with the resolved analytics service. CurrentLevelNumber and
 * CurrentLevelIndex are separate counters, and comparing them tells a level in play from one
 * already finished.
 */
#include "game_flow/game_core_module.h"

#include "game_flow/game_core_config.h"
#include "game_flow/level_resource_loader.h"
#include "game_flow/state_hub.h"
#include "platform/core/container.h"
#include "player_data/user.h"

namespace skrivo {

void GameCoreModule::Inject(platform::Container& container) {
    m_loadingState = container.Resolve<ILoadingState>();
    m_analytics = container.Resolve<IAnalytics>();
    m_user = container.Resolve<User>();
    Config = container.Resolve<GameCoreConfig>();
}

void GameCoreModule::OnInit() {
    std::weak_ptr<const GameCoreModule> weak = weak_from_this();
    const GameCoreModule* self = this;
    // A module not owned by a shared_ptr has an expired weak pointer from the start. The filler
    // then uses the plain pointer, so such a module must outlive the analytics service's use of
    // it.
    const bool shared = !weak.expired();
    m_analytics->ParametersFiller().push_back([weak, self, shared](OptionalParameters parameters) {
        if (!shared) {
            return self->DefaultParameters(std::move(parameters));
        }
        if (auto alive = weak.lock()) {
            return alive->DefaultParameters(std::move(parameters));
        }
        // Once a shared module is gone, the filler passes the parameters on unchanged.
        return parameters;
    });
}

bool GameCoreModule::NeedWaitLoadingScreen() const {
    return !m_loadingState->IsComplete();
}

OptionalParameters GameCoreModule::DefaultParameters(OptionalParameters parameters) const {
    if (!parameters) {
        parameters.emplace();
    }
    parameters->Set("level_number", m_user->Data().CurrentLevelNumber);
    parameters->Set("sublevel_id", GetSublevelId());
    parameters->Set("coins", m_user->CoinsCount());
    return parameters;
}

std::string GameCoreModule::GetSublevelId() const {
    const UserModel& progress = m_user->Data();
    const int number = progress.CurrentLevelNumber;
    if (number <= 0) {
        return {};
    }
    const LevelsConfig::LevelConfig level = Config->GetLevelsConfig().GetLevelConfig(number - 1);
    if (level.SubLevels.empty()) {
        return {};
    }
    // Level 3 at index 2 is in play, as 2 + 1 = 3. When the index has moved to 3 the level is
    // over, and with 4 sub-levels position 3, the last, is used.
    const bool playing = number == progress.CurrentLevelIndex.Value() + 1;
    const int subLevel =
        playing ? progress.CurrentSubLevel.Value() : static_cast<int>(level.SubLevels.size()) - 1;
    // A position outside the list falls back to the first id, so the lookup below stays within
    // bounds.
    if (subLevel < 0 || subLevel >= static_cast<int>(level.SubLevels.size())) {
        return level.SubLevels.front();
    }
    return level.SubLevels[static_cast<size_t>(subLevel)];
}

void GameCoreInstaller::InstallBindings(platform::Container& container) {
    DataModel::BindData<GameCoreDataModel>(container);
    container.BindFactory<LevelResourceLoader, std::string>();
    // One hub object answers all four interfaces, so its callers share the same state.
    container.Bind<StateManagerProxy, IStateComplete, ILevelResult, ILevelExit, IGameStateListener>()
        .To<StateManagerProxy>()
        .AsSingle();
}

}  // namespace skrivo
