/*
 * Finds the assets folder by looking for one that holds the catalogue file. FromProcess gathers
 * the inputs (environment variable, working directory, executable path) and FindAssetsFolder tries
 * them in that order. A variable that is set is final: if its folder holds no catalogue, the
 * search stops with an error rather than trying other places.
 */
#include "platform/assets/assets_folder.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/format.h"

namespace platform {

namespace {

// How far above the executable's folder the search goes: enough for build/<name>/src/app.
constexpr int MaximumLevelsUp = 6;

bool HoldsCatalog(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / CatalogFileName, error);
}

std::filesystem::path Normal(const std::filesystem::path& path) {
    std::error_code error;
    auto canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path.lexically_normal() : canonical;
}

}  // namespace

AssetsFolderSearch AssetsFolderSearch::FromProcess(const char* argv0) {
    AssetsFolderSearch search;
    if (const char* value = std::getenv("SKRIVO_ASSETS")) search.variable = value;
    std::error_code error;
    search.workingDirectory = std::filesystem::current_path(error);
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        search.executable = self;
    } else if (argv0 != nullptr && std::string_view(argv0).find('/') != std::string_view::npos) {
        // A bare name without '/' was found through PATH, so joining it to the working directory
        // would give a wrong place; it is left out.
        search.executable = std::filesystem::absolute(argv0, error);
    }
    return search;
}

std::optional<std::filesystem::path> FindAssetsFolder(const AssetsFolderSearch& search, std::string& error) {
    if (!search.variable.empty()) {
        // A relative value is taken from the working directory; an absolute one replaces it in the
        // join.
        auto folder = Normal(search.workingDirectory / search.variable);
        if (HoldsCatalog(folder)) return folder;
        error = Format("SKRIVO_ASSETS names '{0}', which holds no {1}", folder.string(), CatalogFileName);
        return std::nullopt;
    }
    std::string looked;
    if (!search.workingDirectory.empty()) {
        auto folder = search.workingDirectory / "assets";
        if (HoldsCatalog(folder)) return Normal(folder);
        looked = folder.string();
    }
    if (!search.executable.empty()) {
        auto folder = search.executable.parent_path();
        // Level 0 is the executable's own folder, so up to seven are tried: for
        // /work/build/debug/src/app/game, /work/assets is reached at level 4.
        for (int level = 0; level <= MaximumLevelsUp && !folder.empty(); ++level) {
            if (HoldsCatalog(folder / "assets")) return Normal(folder / "assets");
            // The root is its own parent, so going on would only test it again.
            if (folder == folder.parent_path()) break;
            folder = folder.parent_path();
        }
        looked +=
            (looked.empty() ? "" : ", ") + Format("above {0}", search.executable.parent_path().string());
    }
    error = Format("no assets folder with a {0} found (looked in {1}); set SKRIVO_ASSETS", CatalogFileName,
                   looked.empty() ? std::string("nowhere") : looked);
    return std::nullopt;
}

}  // namespace platform
