#pragma once
// Where the assets folder is: $SKRIVO_ASSETS when set; else "assets" in the working
// directory; else the first "assets" folder found walking up from the executable's folder,
// which finds the source tree's assets/ from any build folder inside the checkout
// (build/<name>/src/app/skrivo). A folder counts only when it holds catalog.json.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

inline constexpr const char* CatalogFileName = "catalog.json";

struct AssetsFolderSearch {
    std::string variable;  // the value of SKRIVO_ASSETS, empty when unset
    std::filesystem::path workingDirectory;
    std::filesystem::path executable;  // empty when unknown

    // Fills the search from this process (the executable from /proc/self/exe where there is
    // one, else from `argv0`).
    static AssetsFolderSearch FromProcess(const char* argv0);
};

// Nothing, with `error` saying where it looked, when no folder qualifies. A SKRIVO_ASSETS
// value that does not hold a catalogue is an error of its own and is not looked past.
std::optional<std::filesystem::path> FindAssetsFolder(const AssetsFolderSearch& search, std::string& error);

}  // namespace platform
