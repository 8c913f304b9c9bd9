/*
 * Finds the demonstration's assets folder through the search that the environment supplies; on
 * failure the reason goes to `err` and the result is empty.
 */
#include "app/demo_run.h"

#include <string>

#include "platform/assets/assets_folder.h"

namespace skrivo {

std::optional<std::filesystem::path> LocateDemoAssets(const AppEnvironment& environment, std::ostream& err) {
    const platform::AssetsFolderSearch search = environment.AssetsSearch();
    std::string error;
    auto folder = platform::FindAssetsFolder(search, error);
    if (!folder) err << "skrivo: " << error << "\n";
    return folder;
}

}  // namespace skrivo
