/*
 * Builds a throwaway container, runs the binding steps on it and hands back the schema they
 * filled. Missing or unreadable assets reduce the result instead of stopping it: the reason goes
 * to the optional error text, module installers are skipped and the data models are still bound.
 */
#include "app/boot/save_format.h"

#include <fstream>
#include <sstream>

#include "app/boot/game_configs.h"
#include "app/boot/game_modules.h"
#include "app/boot/meta_core_installer.h"
#include "framework/modules/loader_configs.h"
#include "platform/assets/asset_catalog.h"
#include "platform/assets/assets_folder.h"
#include "platform/core/container.h"
#include "player_data/persistence_installer.h"

namespace skrivo {

namespace {

std::optional<platform::Json> ReadLoaderConfigsJson(const std::filesystem::path& folder,
                                                    platform::AssetCatalog& catalog, std::string* error) {
    // `catalog` is filled as soon as the catalogue has been read, even if a later step fails.
    auto loaded = platform::AssetCatalog::LoadFile(folder / platform::CatalogFileName);
    if (!loaded) {
        if (error != nullptr) *error = "the asset catalogue cannot be read";
        return std::nullopt;
    }
    catalog = std::move(*loaded);
    const platform::AssetEntry* entry = catalog.FindByName(LoaderConfigs::ResourceName);
    if (entry == nullptr) {
        if (error != nullptr) *error = "the catalogue has no 'LoaderConfigs'";
        return std::nullopt;
    }
    std::ifstream in(folder / entry->path, std::ios::binary);
    std::stringstream text;
    // A file that cannot be opened leaves the text empty, so that case is left to the parser as
    // well.
    text << in.rdbuf();
    std::string parseError;
    auto json = platform::ParseJson(text.str(), &parseError);
    if (!json && error != nullptr) *error = "'LoaderConfigs' is not JSON: " + parseError;
    return json;
}

}  // namespace

SaveFormatSchema GameSaveFormat(const std::optional<std::filesystem::path>& assetsFolder,
                                std::string* error) {
    platform::Container container;
    // Must come first, because BindDataModels resolves the schema from this container.
    InstallPersistence(container);
    platform::AssetCatalog catalog;
    std::optional<platform::Json> json;
    if (assetsFolder) {
        json = ReadLoaderConfigsJson(*assetsFolder, catalog, error);
    } else if (error != nullptr) {
        *error = "the game's assets were not found";
    }
    std::shared_ptr<LoaderConfigs> configs;
    if (json) {
        // The catalogue is passed by pointer, so it is declared outside this block and stays valid
        // while the installers run.
        configs = ReadLoaderConfigs(*json, GameModuleTypes(GameConfigs{}), &catalog);
        configs->InstallBindings(container);
    }
    MetaCoreInstaller::BindDataModels(container);
    // Returns a copy, since the container ends with this function.
    return *container.Resolve<SaveFormatSchema>();
}

}  // namespace skrivo
