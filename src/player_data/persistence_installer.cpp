/*
 * Builds one type registry and the schema around it, fills both, then binds them with the storage
 * and the command factories.
 */
#include "player_data/persistence_installer.h"

#include "player_data/data_commands.h"
#include "player_data/item.h"
#include "player_data/storage.h"

namespace skrivo {

std::shared_ptr<platform::JsonTypeRegistry> InstallPersistence(platform::Container& container) {
    auto types = std::make_shared<platform::JsonTypeRegistry>();
    types->Register<CoinsCurrency>(CoinsCurrency::kSaveTypeName);
    types->Register<CrystalsCurrency>(CrystalsCurrency::kSaveTypeName);
    auto schema = std::make_shared<SaveFormatSchema>(types);
    for (std::string_view key : kIntegerPreferenceKeys) {
        schema->AddIntegerKey(std::string(key));
    }
    // Must be bound before the data models: BindData looks the schema up with TryResolve and, when
    // none is bound, goes on without adding the model's record.
    container.Bind<SaveFormatSchema>().FromInstance(schema);
    container.Bind<platform::JsonTypeRegistry>().FromInstance(types);
    container.Bind<IStorage, Storage>().To<Storage>().AsSingle();
    container.BindFactory<SaveDataCommand, IPersistence&>();
    container.BindFactory<LoadDataCommand, IPersistence&>();
    return types;
}

}  // namespace skrivo
