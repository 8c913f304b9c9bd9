#include "player_data/data_commands.h"

#include "platform/core/container.h"

namespace skrivo {

void SaveDataCommand::Inject(platform::Container& container) {
    if (!m_storage) {
        m_storage = container.Resolve<IStorage>();
    }
}

void SaveDataCommand::Execute() {
    auto keepAlive = KeepAlive();
    const bool saved = m_storage->Save(m_data, GetDefaultSaveKey(m_data));
    OnCompleted(saved);
}

void LoadDataCommand::Inject(platform::Container& container) {
    if (!m_storage) {
        m_storage = container.Resolve<IStorage>();
    }
    if (!m_saveDataFactory) {
        m_saveDataFactory = container.Resolve<SaveDataCommand::Factory>();
    }
}

void LoadDataCommand::Execute() {
    auto keepAlive = KeepAlive();
    const std::string key = GetDefaultSaveKey(m_data);
    if (m_storage->HasProperty(key)) {
        LoadStored(false);
        return;
    }
    // First start: write the default record, then read it back like any stored one.
    std::shared_ptr<SaveDataCommand> save = m_saveDataFactory
                                                ? m_saveDataFactory->Create(m_data)
                                                : std::make_shared<SaveDataCommand>(m_storage, m_data);
    // Saving completes inside Execute, so the answer is known when it returns.
    bool saved = false;
    ICommand::CompletedHandler handler([&saved](ICommand&, bool result) { saved = result; });
    save->AddCompleted(handler);
    save->Execute();
    save->RemoveCompleted(handler);
    if (saved) {
        LoadStored(true);
        return;
    }
    m_outcome = LoadOutcome::Failed;
    OnCompleted(false);
}

void LoadDataCommand::LoadStored(bool justCreate) {
    const bool loaded = m_storage->Load(m_data, GetDefaultSaveKey(m_data));
    m_data.SetJustCreate(justCreate);
    if (loaded) {
        m_outcome = justCreate ? LoadOutcome::Created : LoadOutcome::Loaded;
        OnCompleted(true);
        return;
    }
    if (justCreate) {
        // The default record did not read back: a fault in the record's own description.
        m_outcome = LoadOutcome::Failed;
        OnCompleted(false);
        return;
    }
    // The model keeps its record, but goes through its after-load steps once, so that what it
    // derives from the record (the User's coins item and mirror) exists as after any load.
    m_data.SetPersistence(m_data.Persistence());
    m_outcome = LoadOutcome::Unreadable;
    OnCompleted(true);
}

}  // namespace skrivo
