#pragma once
// What the program learns from the process it runs in: environment variables, the working
// directory and its own path. Gathered in one place so that tests can hand in their own.

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/assets/assets_folder.h"

namespace skrivo {

struct AppEnvironment {
    // The value of an environment variable, empty when it is unset.
    std::function<std::string(std::string_view name)> variable;
    std::filesystem::path workingDirectory;
    std::filesystem::path executable;  // empty when unknown

    static AppEnvironment FromProcess(const char* argv0);

    std::string Variable(std::string_view name) const { return variable ? variable(name) : std::string(); }
    // A desktop session to open a window in: $DISPLAY or $WAYLAND_DISPLAY is set.
    bool HasDisplay() const { return !Variable("DISPLAY").empty() || !Variable("WAYLAND_DISPLAY").empty(); }
    // Where to look for the assets folder: $SKRIVO_ASSETS, then near the working directory and
    // the program.
    platform::AssetsFolderSearch AssetsSearch() const {
        return {Variable("SKRIVO_ASSETS"), workingDirectory, executable};
    }
    // The assets folder found there; nothing when there is none, with the reason written to
    // `err` after `who` ("skrivo bake-masks: no assets folder ...").
    std::optional<std::filesystem::path> FindAssets(std::ostream& err, std::string_view who = "skrivo") const {
        std::string error;
        auto folder = platform::FindAssetsFolder(AssetsSearch(), error);
        if (!folder) err << who << ": " << error << "\n";
        return folder;
    }
};

}  // namespace skrivo
