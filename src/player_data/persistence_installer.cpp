#include "player_data/persistence_installer.h"

#include "player_data/data_commands.h"
#include "player_data/save_types.h"
#include "player_data/storage.h"

namespace skrivo {

std::shared_ptr<platform::JsonTypeRegistry> InstallPersistence(platform::Container& container) {
    auto types = std::make_shared<platform::JsonTypeRegistry>();
    save_types::RegisterPlayerDataSaveTypes(*types);
    container.Bind<platform::JsonTypeRegistry>().FromInstance(types);
    container.Bind<IStorage, Storage>().To<Storage>().AsSingle();
    container.BindFactory<SaveDataCommand, IPersistence&>();
    container.BindFactory<LoadDataCommand, IPersistence&>();
    return types;
}

}  // namespace skrivo
