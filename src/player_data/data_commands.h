#pragma once
// The two commands that move a data model's record between memory and storage.

#include <memory>

#include "framework/commands/command.h"
#include "player_data/persistence.h"
#include "player_data/storage.h"

namespace platform {
class Container;
template <typename T, typename... Args>
class IFactory;
}  // namespace platform

namespace skrivo {

// Writes the record under its key and completes with the storage's answer (true unless the
// record could not be turned into JSON).
class SaveDataCommand : public AbstractCommand {
public:
    using Factory = platform::IFactory<SaveDataCommand, IPersistence&>;

    // For the factory: the storage comes from Inject.
    explicit SaveDataCommand(IPersistence& data) : m_data(data) {}
    SaveDataCommand(std::shared_ptr<IStorage> storage, IPersistence& data)
        : m_storage(std::move(storage)), m_data(data) {}

    void Inject(platform::Container& container);
    void Execute() override;

private:
    std::shared_ptr<IStorage> m_storage;
    IPersistence& m_data;
};

// How a load ended.
enum class LoadOutcome {
    NotRun,
    // A stored record was read.
    Loaded,
    // Nothing (or an empty text) was stored: the default record was written and read back.
    Created,
    // The stored record could not be read; it was kept under a backup key and the model
    // keeps its record (given back to it, so that it refreshes its derived state).
    Unreadable,
    // The default record could not be written on a first start.
    Failed,
};

// Loads the record, or on a first start writes the default record and reads it back, so the
// live record has always been through JSON. Everything happens inside Execute.
//
// An unreadable record completes the command with true: the storage has already kept its
// text and logged the error, and one bad record must not stop the start-up sequence from
// loading the records after it. Outcome() tells the cases apart.
class LoadDataCommand : public AbstractCommand {
public:
    using Factory = platform::IFactory<LoadDataCommand, IPersistence&>;

    // For the factory: the storage and the save-command factory come from Inject.
    explicit LoadDataCommand(IPersistence& data) : m_data(data) {}
    LoadDataCommand(std::shared_ptr<IStorage> storage, IPersistence& data,
                    std::shared_ptr<SaveDataCommand::Factory> saveDataFactory)
        : m_storage(std::move(storage)), m_data(data), m_saveDataFactory(std::move(saveDataFactory)) {}

    void Inject(platform::Container& container);
    void Execute() override;

    LoadOutcome Outcome() const { return m_outcome; }

private:
    void LoadStored(bool justCreate);

    std::shared_ptr<IStorage> m_storage;
    IPersistence& m_data;
    std::shared_ptr<SaveDataCommand::Factory> m_saveDataFactory;
    LoadOutcome m_outcome = LoadOutcome::NotRun;
};

using SaveDataCommandFactory = SaveDataCommand::Factory;
using LoadDataCommandFactory = LoadDataCommand::Factory;

}  // namespace skrivo
