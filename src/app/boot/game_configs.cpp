/*
 * Reads the start-up configurations in parallel and gathers them in one GameConfigs. Execute
 * builds a part per asset with ReadAsset, ReadJsonAsset or ReadGameCore, then runs the parts
 * together. A part that fails leaves its target as it was, clears m_ok and still reports true, so
 * m_ok alone carries the outcome to the final completion. The callbacks hold the command weakly
 * and do nothing once it is gone.
 */
#include "app/boot/game_configs.h"

#include "framework/commands/macro_command.h"
#include "framework/modules/loader_configs.h"
#include "game_flow/config_loading.h"
#include "platform/core/log.h"
#include "player_data/config_asset.h"

namespace skrivo {

// The pointers are borrowed from the shared objects. Take the list after the load has completed:
// ReadGameCore replaces gameCore, so an earlier list would still point at the old object and its
// levels.
std::vector<RemoteConfig*> GameConfigs::RemoteConfigs() const {
    return {gameCore.get(), gameCore->LevelsConfigPointer().get(), common.get(), ads.get(), passiveIncome.get(),
            resultScreen.get(), levelMultipliers.get(), gifts.get(), rateUs.get()};
}

// The load starts here, while Execute is still collecting parts; the returned command merely waits
// for it. `config` must live inside m_configs, because the callback writes to it later.
template <typename T>
std::shared_ptr<ICommand> LoadConfigsCommand::ReadAsset(const char* assetName, T& config) {
    platform::AssetHandle handle = m_provider->LoadByName(assetName);
    m_handles.push_back(handle);
    // The handles kept above keep the loads alive only as long as this command: a command
    // dropped before its loads finish hears nothing more.
    std::weak_ptr<AbstractCommand> weak = weak_from_this();
    return std::make_shared<ActionCommand>(
        [weak, this, handle, assetName, &config](std::function<void(bool)> done) {
            handle.OnCompleted([weak, this, assetName, &config, done](const platform::AssetHandle& loaded) {
                // The lock holds the command for the whole callback, which makes the captured
                // `this` and `config` usable.
                auto alive = weak.lock();
                if (!alive) {
                    return;
                }
                // Two failures meet in a null `json`: no asset at all, or an asset that is not
                // JSON. The second may carry no error text, so the log then says "not a JSON
                // asset".
                const platform::Asset* asset = loaded.Get();
                const platform::Json* json = asset != nullptr ? asset->JsonValue() : nullptr;
                if (json == nullptr) {
                    platform::Log::Error(
                        "Configuration '{0}' could not be read: {1}; its defaults are used", assetName,
                        loaded.Error().empty() ? std::string("not a JSON asset") : loaded.Error());
                    m_ok = false;
                } else {
                    // The read stands left of &&, so it still runs when an earlier part has
                    // already set m_ok to false.
                    m_ok = ReadConfigAsset(*json, config, asset->Entry().Describe()) && m_ok;
                }
                done(true);
            });
        });
}

// The game core has a load command of its own, so this part wraps that command and waits for its
// completion instead of an asset handle.
std::shared_ptr<ICommand> LoadConfigsCommand::ReadGameCore() {
    auto gameCore = std::make_shared<LoadGameCoreConfigCommand>(m_provider);
    m_gameCoreLoad = gameCore;
    std::weak_ptr<AbstractCommand> weak = weak_from_this();
    return std::make_shared<ActionCommand>([weak, this, gameCore](std::function<void(bool)> done) {
        // The handler lives in the load's own event: it holds the load by pointer, not as owner.
        LoadGameCoreConfigCommand* loading = gameCore.get();
        gameCore->AddCompleted(
            ICommand::CompletedHandler([weak, this, loading, done](ICommand&, bool result) {
                if (weak.expired()) {
                    return;
                }
                // The pointer is replaced, not filled in place, and this happens even when the
                // result is false. Anyone who copied gameCore earlier keeps the default object.
                m_configs.gameCore = loading->Config();
                m_ok = m_ok && result;
                done(true);
            }));
        gameCore->Execute();
    });
}

// Works like ReadAsset but stores the raw JSON for later readers; on failure `json` stays empty,
// which is how they can tell.
std::shared_ptr<ICommand> LoadConfigsCommand::ReadJsonAsset(const char* assetName,
                                                            std::optional<platform::Json>& json) {
    platform::AssetHandle handle = m_provider->LoadByName(assetName);
    m_handles.push_back(handle);
    std::weak_ptr<AbstractCommand> weak = weak_from_this();
    return std::make_shared<ActionCommand>(
        [weak, this, handle, assetName, &json](std::function<void(bool)> done) {
            handle.OnCompleted([weak, this, assetName, &json, done](const platform::AssetHandle& loaded) {
                auto alive = weak.lock();
                if (!alive) {
                    return;
                }
                const platform::Asset* asset = loaded.Get();
                const platform::Json* read = asset != nullptr ? asset->JsonValue() : nullptr;
                if (read == nullptr) {
                    platform::Log::Error(
                        "'{0}' could not be read: {1}", assetName,
                        loaded.Error().empty() ? std::string("not a JSON asset") : loaded.Error());
                    m_ok = false;
                } else {
                    json = *read;
                }
                done(true);
            });
        });
}

void LoadConfigsCommand::Execute() {
    // Held until Execute returns, since the parts may finish inside this call and a completion
    // handler may let go of the command.
    auto keepAlive = KeepAlive();
    if (!m_provider) {
        platform::Log::Error("Configurations cannot be read: no assets provider; the defaults are used");
        OnCompleted(false);
        return;
    }
    auto parts = std::make_shared<ParallelCommand>();
    parts->Add(ReadAsset(CommonGameConfig::kAssetName, *m_configs.common));
    parts->Add(ReadAsset(UpgradeParamsConfig::kAssetName, *m_configs.upgrades));
    parts->Add(ReadJsonAsset(LoaderConfigs::ResourceName, m_configs.loaderConfigs));
    parts->Add(ReadAsset(ColorsConfig::kAssetName, *m_configs.colors));
    parts->Add(ReadAsset(EpicPencilsConfig::kAssetName, *m_configs.epicPencils));
    parts->Add(ReadAsset(ColoringConfig::kAssetName, *m_configs.coloring));
    parts->Add(ReadAsset(PublisherAdConfig::kAssetName, *m_configs.ads));
    parts->Add(ReadAsset(PassiveIncomeConfig::kAssetName, *m_configs.passiveIncome));
    parts->Add(ReadAsset(ShopConfig::kAssetName, *m_configs.shop));
    parts->Add(ReadJsonAsset(RoomRewardsResourcesName, m_configs.roomRewardsResources));
    parts->Add(ReadAsset(ResultScreenConfig::kAssetName, *m_configs.resultScreen));
    parts->Add(ReadAsset(LevelMultipliersConfig::kAssetName, *m_configs.levelMultipliers));
    parts->Add(ReadAsset(GiftsConfig::kAssetName, *m_configs.gifts));
    parts->Add(ReadAsset(RateUsConfig::kAssetName, *m_configs.rateUs));
    parts->Add(ReadGameCore());
    // Stored before the parts run, so that they outlive this call while loads are pending.
    m_parts = parts;
    std::weak_ptr<AbstractCommand> weak = weak_from_this();
    // The group's own result is ignored because the parts report true even on failure. If one of
    // the fifteen cannot be read, the group still succeeds, but m_ok is false and so is this
    // command's result.
    parts->AddCompleted(ICommand::CompletedHandler([weak, this](ICommand&, bool) {
        if (!weak.expired()) {
            OnCompleted(m_ok);
        }
    }));
    parts->Execute();
}

}  // namespace skrivo
