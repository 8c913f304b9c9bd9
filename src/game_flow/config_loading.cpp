#include "game_flow/config_loading.h"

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
    ++m_pending;
    Fetch(m_provider->LoadByName(m_assetName), &LoadGameCoreConfigCommand::ReadGameConfig);
    --m_pending;
    Finish();
}

void LoadGameCoreConfigCommand::Fetch(const platform::AssetHandle& handle, Reader reader) {
    ++m_pending;
    m_handles.push_back(handle);
    std::weak_ptr<AbstractCommand> weak = weak_from_this();
    LoadGameCoreConfigCommand* self = this;
    const bool shared = !weak.expired();
    handle.OnCompleted([weak, self, shared, reader](const platform::AssetHandle& done) {
        std::shared_ptr<AbstractCommand> alive = weak.lock();
        if (shared && !alive) {
            return;
        }
        const platform::Asset* asset = done.Get();
        const platform::Json* json = asset != nullptr ? asset->JsonValue() : nullptr;
        if (json == nullptr) {
            platform::Log::Error("Game flow configuration could not be read: {0}",
                                 done.Error().empty() ? std::string("not a JSON asset") : done.Error());
            self->m_ok = false;
        } else {
            (self->*reader)(*json, asset->Entry().Describe());
        }
        --self->m_pending;
        self->Finish();
    });
}

void LoadGameCoreConfigCommand::FetchByKey(const platform::AssetRef& asset, const char* what, Reader reader) {
    if (!asset.IsSet()) {
        platform::Log::Error("Game flow configuration names no {0} asset", what);
        m_ok = false;
        return;
    }
    Fetch(m_provider->LoadByGuid(asset.key), reader);
}

void LoadGameCoreConfigCommand::Finish() {
    if (m_pending != 0 || IsCompleted()) {
        return;
    }
    m_config->SetLevelsConfig(m_levels);
    m_config->SetLevelsConfigAddressable(m_addressable);
    OnCompleted(m_ok);
}

void LoadGameCoreConfigCommand::ReadGameConfig(const platform::Json& json, const std::string& source) {
    m_ok = ReadConfigAsset(json, *m_config, source) && m_ok;
    FetchByKey(m_config->LevelsConfigAsset(), "levels configuration", &LoadGameCoreConfigCommand::ReadLevels);
    FetchByKey(m_config->LevelsConfigAddressableAsset(), "level assets configuration",
               &LoadGameCoreConfigCommand::ReadAddressable);
}

void LoadGameCoreConfigCommand::ReadLevels(const platform::Json& json, const std::string& source) {
    m_ok = ReadConfigAsset(json, *m_levels, source) && m_ok;
    if (m_levels->RepeatLevelsConfigAsset().IsSet()) {
        Fetch(m_provider->LoadByGuid(m_levels->RepeatLevelsConfigAsset().key),
              &LoadGameCoreConfigCommand::ReadRepeat);
    }
}

void LoadGameCoreConfigCommand::ReadAddressable(const platform::Json& json, const std::string& source) {
    m_ok = ReadConfigAsset(json, *m_addressable, source) && m_ok;
    if (m_addressable->Levels.size() != m_addressable->LevelInfos.size()) {
        platform::Log::Error("{0}: /: {1} level assets for {2} level records", source,
                             m_addressable->Levels.size(), m_addressable->LevelInfos.size());
        m_ok = false;
    }
}

void LoadGameCoreConfigCommand::ReadRepeat(const platform::Json& json, const std::string& source) {
    auto repeat = CreateRepeatLevelsConfig(json, source);
    if (!repeat) {
        m_ok = false;
    }
    m_levels->SetRepeatLevelsConfig(std::move(repeat));
}

std::shared_ptr<RepeatLevelsConfig> CreateRepeatLevelsConfig(const platform::Json& json,
                                                             const std::string& source) {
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
