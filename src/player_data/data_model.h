#pragma once
// A data model: the one long-lived holder of a kind of saved record, bound once in the
// container and shared by everyone who needs the record. Owners change the record and call
// Save() at once; nothing is saved behind their backs.
//
//   class GameDataModel final : public DataModel<GameData>, public IAutoBindDataModel {
//   public:
//       static constexpr std::string_view kFullClassName = "Modules.Core...GameDataModel";
//       std::string_view FullClassName() const override { return kFullClassName; }
//   };
//   auto model = DataModel::BindData<GameDataModel>(container);

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/container.h"
#include "platform/core/type_name.h"
#include "player_data/data_commands.h"
#include "player_data/persistence.h"
#include "player_data/state_transfer.h"

namespace skrivo {

class DataModel : public IPersistence {
public:
    ~DataModel() override = default;

    // Takes the two command factories.
    void Inject(platform::Container& container);

    bool JustCreate() const override { return m_justCreate; }
    void SetJustCreate(bool value) override { m_justCreate = value; }

    // Executes a new save command for this model and returns it (completed).
    virtual std::shared_ptr<SaveDataCommand> Save();
    // Executes a new load command for this model and returns it (completed).
    virtual std::shared_ptr<LoadDataCommand> Load();
    // A load command for this model, not executed (for start-up sequences).
    std::shared_ptr<LoadDataCommand> GetLoader();

    // The holder's class name, as it appears in log lines.
    std::string ToString() const { return std::string(FullClassName()); }

    // Creates the model, binds it as a single instance under T and once more under DataModel
    // (so every model can be resolved together, in binding order), adds its key and record
    // class to the bound save-format schema, and queues it for injection.
    template <typename T>
    static std::shared_ptr<T> BindData(platform::Container& container) {
        static_assert(std::is_base_of_v<DataModel, T> && !std::is_abstract_v<T>,
                      "BindData needs a concrete data model");
        auto model = std::make_shared<T>();
        container.Bind<T>().FromInstance(model);
        container.Bind<DataModel>().FromInstance(model);
        if (auto schema = container.TryResolve<SaveFormatSchema>()) {
            schema->AddRecord<typename T::Record>(std::string(model->FullClassName()));
        }
        container.QueueForInject(model);
        return model;
    }

private:
    std::shared_ptr<SaveDataCommandFactory> _saveDataCommandFactory;
    std::shared_ptr<LoadDataCommandFactory> _loadDataCommandFactory;
    bool m_justCreate = false;
};

// A data model of one record class T. Data() is always a record: the default one from
// construction on, the loaded one afterwards. A load replaces the record object, so reach it
// through Data() each time rather than keeping references to it.
template <typename T>
class DataModelOf : public DataModel {
    static_assert(std::is_base_of_v<platform::IJsonRecord, T> && std::is_default_constructible_v<T>,
                  "a record class derives from IJsonRecord and has a default constructor");

public:
    using Record = T;

    DataModelOf() : m_data(std::make_shared<T>()) {}

    T& Data() { return *m_data; }
    const T& Data() const { return *m_data; }
    // For holders that must keep the record object itself alive.
    const std::shared_ptr<T>& DataPointer() const { return m_data; }

    std::shared_ptr<platform::IJsonRecord> Persistence() const override { return m_data; }

    // A null record is accepted and replaced by a default one, so Data() stays usable.
    void SetPersistence(std::shared_ptr<platform::IJsonRecord> record) override {
        if (!record) {
            m_data = std::make_shared<T>();
            return;
        }
        auto typed = std::dynamic_pointer_cast<T>(record);
        if (!typed) {
            throw std::invalid_argument("a " + platform::TypeName(platform::DynamicType(*record)) +
                                        " is not a " + platform::TypeName<T>() + " record");
        }
        m_data = std::move(typed);
    }

    std::shared_ptr<platform::IJsonRecord> NewRecord() const override { return std::make_shared<T>(); }

private:
    std::shared_ptr<T> m_data;
};

// Binds, in the order given, the data models that carry IAutoBindDataModel; the composition
// root lists them once instead of scanning code modules.
template <typename... Models>
void BindAutoDataModels(platform::Container& container) {
    static_assert((std::is_base_of_v<IAutoBindDataModel, Models> && ...),
                  "only data models marked IAutoBindDataModel are bound automatically");
    (DataModel::BindData<Models>(container), ...);
}

}  // namespace skrivo
