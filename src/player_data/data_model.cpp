/*
 * Turns a model's save and load requests into factory-made commands, which finish inside the call.
 * Both factories arrive through Inject, so a request made before injection throws std::logic_error
 * instead of using a null factory.
 */
#include "player_data/data_model.h"

namespace skrivo {

void DataModel::Inject(platform::Container& container) {
    _saveDataCommandFactory = container.Resolve<SaveDataCommandFactory>();
    _loadDataCommandFactory = container.Resolve<LoadDataCommandFactory>();
}

std::shared_ptr<SaveDataCommand> DataModel::Save() {
    if (!_saveDataCommandFactory) {
        throw std::logic_error(ToString() + " was saved before the container injected it");
    }
    // The command holds a reference to this model, so the model must outlive it.
    auto command = _saveDataCommandFactory->Create(*this);
    command->Execute();
    return command;
}

std::shared_ptr<LoadDataCommand> DataModel::Load() {
    auto command = GetLoader();
    command->Execute();
    return command;
}

std::shared_ptr<LoadDataCommand> DataModel::GetLoader() {
    if (!_loadDataCommandFactory) {
        throw std::logic_error(ToString() + " was loaded before the container injected it");
    }
    return _loadDataCommandFactory->Create(*this);
}

}  // namespace skrivo
