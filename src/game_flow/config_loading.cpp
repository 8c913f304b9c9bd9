/*
 * Loads a chain of JSON assets in which each one names the next. Execute reads the game-core
 * asset, whose reader answers a command for the levels and level assets; the levels reader may in
 * turn answer one for the repeat policy. A part completes only after the parts it named, so
 * completion travels back up to the root and ends in Finish. Failures do not stop the chain: they
 * clear m_ok, which becomes the result of the whole command.
 */
#include "game_flow/config_loading.h"

#include "framework/commands/macro_command.h"
#include "platform/core/log.h"
#include "player_data/config_asset.h"

namespace skrivo {

LoadGameCoreConfigCommand::LoadGameCoreConfigCommand(std::shared_ptr<AssetsProvider> provider,
                                                     std::string assetName)
    : m_provider(std::move(provider)), m_assetName(std::move(assetName)) {}

void LoadGameCoreConfigCommand::Execute() {
    auto keepAlive = KeepAlive();
    if (!m_provider) {
        platform::Log::Error("Game core config cannot be loaded: no assets provider");
        OnCompleted(false);
        return;
    }
    // The game-core asset names the levels and the level assets, the levels their repeat
    // policy: each part waits for the parts it names.
    auto root = ReadPart(m_provider->LoadByName(m_assetName), &LoadGameCoreConfigCommand::ReadGameConfig);
    std::weak_ptr<AbstractCommand> weak = weak_from_this();
    // A command not owned by a shared_ptr has an expired weak pointer from the start. Remembering
    // this keeps the handler from taking such a command for one that was dropped.
    const bool shared = !weak.expired();
    // Added before Execute, because a root that completes at once would otherwise finish unheard.
    root->AddCompleted(ICommand::CompletedHandler([this, weak, shared](ICommand&, bool) {
        if (!shared || !weak.expired()) {
            Finish();
        }
    }));
    root->Execute();
}

// Wraps one asset load in a command. Nothing is read until that command is executed; then the
// handle's completion finds the JSON, calls the reader and either completes or waits for the
// command the reader answered.
std::shared_ptr<ICommand> LoadGameCoreConfigCommand::ReadPart(const platform::AssetHandle& handle,
                                                              Reader reader) {
    m_handles.push_back(handle);
    // The loads keep running when this command is dropped; a dropped command hears nothing.
    std::weak_ptr<AbstractCommand> weak = weak_from_this();
    const bool shared = !weak.expired();
    auto part =
        std::make_shared<ActionCommand>([this, weak, shared, handle, reader](std::function<void(bool)> done) {
            handle.OnCompleted([this, weak, shared, reader, done](const platform::AssetHandle& loaded) {
                // Held to the end of the callback, so the command cannot be destroyed while its
                // reader runs.
                auto alive = weak.lock();
                if (shared && !alive) {
                    return;
                }
                const platform::Asset* asset = loaded.Get();
                const platform::Json* json = asset != nullptr ? asset->JsonValue() : nullptr;
                if (json == nullptr) {
                    platform::Log::Error(
                        "Game flow configuration could not be read: {0}",
                        loaded.Error().empty() ? std::string("not a JSON asset") : loaded.Error());
                    // The failure is kept in m_ok while the part itself reports true, so the parts
                    // beside it and the one waiting for it carry on.
                    m_ok = false;
                    done(true);
                    return;
                }
                std::shared_ptr<ICommand> named = (this->*reader)(*json, asset->Entry().Describe());
                if (!named) {
                    done(true);
                    return;
                }
                // Stored so that the command outlives this callback while its own loads are still
                // running.
                m_parts.push_back(named);
                // Whatever result the named command gives, this part completes with true, since
                // its failures are already in m_ok.
                named->AddCompleted(ICommand::CompletedHandler([done](ICommand&, bool) { done(true); }));
                named->Execute();
            });
        });
    m_parts.push_back(part);
    return part;
}

std::shared_ptr<ICommand> LoadGameCoreConfigCommand::ReadPartByKey(const platform::AssetRef& asset,
                                                                   const char* what, Reader reader) {
    // An unset reference counts as a failure here, unlike the repeat policy, which ReadLevels
    // treats as optional.
    if (!asset.IsSet()) {
        platform::Log::Error("Game flow configuration names no {0} asset", what);
        m_ok = false;
        return nullptr;
    }
    return ReadPart(m_provider->LoadByGuid(asset.key), reader);
}

void LoadGameCoreConfigCommand::Finish() {
    if (IsCompleted()) {
        return;
    }
    // The levels and level assets are attached to the configuration only now, whether or not they
    // were read cleanly, so a failed load still hands over the default objects.
    m_config->SetLevelsConfig(m_levels);
    m_config->SetLevelsConfigAddressable(m_addressable);
    OnCompleted(m_ok);
}

std::shared_ptr<ICommand> LoadGameCoreConfigCommand::ReadGameConfig(const platform::Json& json,
                                                                    const std::string& source) {
    // ReadConfigAsset stands left of the && on purpose: with m_ok first, an earlier failure would
    // skip the reading of this asset. The other readers keep the same order.
    m_ok = ReadConfigAsset(json, *m_config, source) && m_ok;
    auto named = std::make_shared<ParallelCommand>();
    // These two assets do not name each other, so they are read side by side; both references come
    // from the configuration filled in just above.
    named->Add(ReadPartByKey(m_config->LevelsConfigAsset(), "levels configuration",
                             &LoadGameCoreConfigCommand::ReadLevels));
    named->Add(ReadPartByKey(m_config->LevelsConfigAddressableAsset(), "level assets configuration",
                             &LoadGameCoreConfigCommand::ReadAddressable));
    return named;
}

std::shared_ptr<ICommand> LoadGameCoreConfigCommand::ReadLevels(const platform::Json& json,
                                                                const std::string& source) {
    m_ok = ReadConfigAsset(json, *m_levels, source) && m_ok;
    // No repeat policy named is a valid configuration: the part ends here and m_ok stays as it
    // was.
    if (!m_levels->RepeatLevelsConfigAsset().IsSet()) {
        return nullptr;
    }
    return ReadPart(m_provider->LoadByGuid(m_levels->RepeatLevelsConfigAsset().key),
                    &LoadGameCoreConfigCommand::ReadRepeat);
}

std::shared_ptr<ICommand> LoadGameCoreConfigCommand::ReadAddressable(const platform::Json& json,
                                                                     const std::string& source) {
    m_ok = ReadConfigAsset(json, *m_addressable, source) && m_ok;
    // The two lists must have the same length. A mismatch, such as 10 assets for 9 records, makes
    // the load report false, but the lists stay as read.
    if (m_addressable->Levels.size() != m_addressable->LevelInfos.size()) {
        platform::Log::Error("{0}: /: {1} level assets for {2} level records", source,
                             m_addressable->Levels.size(), m_addressable->LevelInfos.size());
        m_ok = false;
    }
    return nullptr;
}

std::shared_ptr<ICommand> LoadGameCoreConfigCommand::ReadRepeat(const platform::Json& json,
                                                                const std::string& source) {
    // Last link of the chain: a policy names no further asset, so the answer is null and the
    // waiting parts can complete.
    auto repeat = CreateRepeatLevelsConfig(json, source);
    if (!repeat) {
        m_ok = false;
    }
    m_levels->SetRepeatLevelsConfig(std::move(repeat));
    return nullptr;
}

std::shared_ptr<RepeatLevelsConfig> CreateRepeatLevelsConfig(const platform::Json& json,
                                                             const std::string& source) {
    // The object check comes first because a member may only be looked up in an object. A missing
    // or non-string type leaves the name empty, which matches neither policy and ends in the error
    // below.
    const platform::Json* type = json.is_object() && json.contains("type") ? &json["type"] : nullptr;
    const std::string name = type != nullptr && type->is_string() ? type->get<std::string>() : std::string();
    if (name == "RepeatQueueLevelsConfig") {
        return std::make_shared<RepeatQueueLevelsConfig>();
    }
    if (name == "RepeatRandomLevelsConfig") {
        return std::make_shared<RepeatRandomLevelsConfig>();
    }
    platform::Log::Error(
        "{0}: /type: '{1}' is not a repeat policy (RepeatQueueLevelsConfig or RepeatRandomLevelsConfig)",
        source, name);
    return nullptr;
}

}  // namespace skrivo
