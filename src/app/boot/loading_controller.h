#pragma once
// Takes the game from its assembled container to the first playable screen: runs the
// start-up waiters, loads every data model and then each module loaded at start, and waits
// while a module holds the loading screen. A failed load is logged and start-up goes on:
// completion, not success, is waited for. The splash and loading screens come with the
// interface; until then the stages are logged.

#include <functional>
#include <memory>
#include <vector>

#include "framework/commands/command.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace skrivo {

class DataModel;
class IWaitersController;

class LoadingController : public platform::Component {
public:
    enum class Stage { NotStarted, Waiters, Modules, Holders, Complete };

    // The waiters controller and every bound data model, in binding order.
    void Inject(platform::Container& container) override;

    // Loaded after the data models, in the order added.
    void AddModuleLoader(std::shared_ptr<AbstractCommand> loader);
    // Asked every frame once everything has loaded: start-up waits while it answers true.
    void AddLoadingHolder(std::function<bool()> needWait);

    // Starts the start-up run at once (up to its first wait); asking again does nothing.
    void Run();

    Stage CurrentStage() const { return m_stage; }
    bool IsComplete() const { return m_stage == Stage::Complete; }

private:
    platform::Routine Load();

    std::shared_ptr<IWaitersController> m_waiters;
    std::vector<std::shared_ptr<DataModel>> m_dataModels;
    std::vector<std::shared_ptr<AbstractCommand>> m_moduleLoaders;
    std::vector<std::function<bool()>> m_holders;
    Stage m_stage = Stage::NotStarted;
};

const char* ToString(LoadingController::Stage stage);

}  // namespace skrivo
