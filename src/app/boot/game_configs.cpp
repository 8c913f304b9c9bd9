#include "app/boot/game_configs.h"

#include "framework/modules/loader_configs.h"
#include "game_flow/config_loading.h"
#include "platform/core/log.h"
#include "player_data/config_asset.h"

namespace skrivo {

std::vector<RemoteConfig*> GameConfigs::RemoteConfigs() const {
    return {gameCore.get(), gameCore->LevelsConfigPointer().get(), common.get()};
}

template <typename T>
void LoadConfigsCommand::ReadAsset(const char* assetName, T& config) {
    ++m_pending;
    platform::AssetHandle handle = m_provider->LoadByName(assetName);
    m_handles.push_back(handle);
    // The handles kept above keep the loads alive only as long as this command: a command
    // dropped before its loads finish hears nothing more.
    std::weak_ptr<AbstractCommand> weak = weak_from_this();
    handle.OnCompleted([weak, this, assetName, &config](const platform::AssetHandle& done) {
        auto alive = weak.lock();
        if (!alive) {
            return;
        }
        const platform::Asset* asset = done.Get();
        const platform::Json* json = asset != nullptr ? asset->JsonValue() : nullptr;
        if (json == nullptr) {
            platform::Log::Error("Configuration '{0}' could not be read: {1}; its defaults are used",
                                 assetName,
                                 done.Error().empty() ? std::string("not a JSON asset") : done.Error());
            OnPartDone(false);
            return;
        }
        OnPartDone(ReadConfigAsset(*json, config, asset->Entry().Describe()));
    });
}

void LoadConfigsCommand::ReadJsonAsset(const char* assetName, std::optional<platform::Json>& json) {
    ++m_pending;
    platform::AssetHandle handle = m_provider->LoadByName(assetName);
    m_handles.push_back(handle);
    std::weak_ptr<AbstractCommand> weak = weak_from_this();
    handle.OnCompleted([weak, this, assetName, &json](const platform::AssetHandle& done) {
        auto alive = weak.lock();
        if (!alive) {
            return;
        }
        const platform::Asset* asset = done.Get();
        const platform::Json* read = asset != nullptr ? asset->JsonValue() : nullptr;
        if (read == nullptr) {
            platform::Log::Error("'{0}' could not be read: {1}", assetName,
                                 done.Error().empty() ? std::string("not a JSON asset") : done.Error());
            OnPartDone(false);
            return;
        }
        json = *read;
        OnPartDone(true);
    });
}

void LoadConfigsCommand::Execute() {
    auto keepAlive = KeepAlive();
    if (!m_provider) {
        platform::Log::Error("Configurations cannot be read: no assets provider; the defaults are used");
        OnCompleted(false);
        return;
    }
    // Counts as one part until everything has started, so that parts finishing at once
    // cannot complete the command early.
    m_pending = 1;
    ReadAsset(CommonGameConfig::kAssetName, *m_configs.common);
    ReadAsset(UpgradeParamsConfig::kAssetName, *m_configs.upgrades);
    ReadJsonAsset(LoaderConfigs::ResourceName, m_configs.loaderConfigs);
    ReadAsset(ColorsConfig::kAssetName, *m_configs.colors);
    ReadAsset(EpicPencilsConfig::kAssetName, *m_configs.epicPencils);
    ReadAsset(ColoringConfig::kAssetName, *m_configs.coloring);

    ++m_pending;
    auto gameCore = std::make_shared<LoadGameCoreConfigCommand>(m_provider);
    m_gameCoreLoad = gameCore;
    std::weak_ptr<AbstractCommand> weak = weak_from_this();
    LoadGameCoreConfigCommand* loading = gameCore.get();
    gameCore->AddCompleted(ICommand::CompletedHandler([weak, this, loading](ICommand&, bool result) {
        if (weak.expired()) {
            return;
        }
        m_configs.gameCore = loading->Config();
        OnPartDone(result);
    }));
    gameCore->Execute();
    OnPartDone(true);
}

void LoadConfigsCommand::OnPartDone(bool result) {
    m_ok = m_ok && result;
    if (--m_pending == 0) {
        OnCompleted(m_ok);
    }
}

}  // namespace skrivo
