#pragma once
// Where the player's saved data lives: the folder given with --data-dir, else
// $SKRIVO_DATA_DIR, else $XDG_DATA_HOME/skrivo, else ~/.local/share/skrivo.

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

enum class DataFolderSource { Option, SkrivoDataDir, XdgDataHome, Home };

const char* ToString(DataFolderSource source);

// The inputs of the choice, gathered once so that the rule can be tested without touching
// the process environment. An empty string means "not given".
struct DataFolderSources {
    std::string option;
    std::string skrivoDataDir;
    std::string xdgDataHome;
    std::string home;

    static DataFolderSources FromEnvironment(std::string option);
};

struct DataFolder {
    std::filesystem::path path;
    DataFolderSource source = DataFolderSource::Home;
};

// Nothing when no rule applies (no option, no variables and no usable home folder).
// Relative XDG_DATA_HOME and HOME values are ignored, as the XDG rules ask; relative
// --data-dir and SKRIVO_DATA_DIR values are taken from the working directory.
std::optional<DataFolder> ResolveDataFolder(const DataFolderSources& sources);

// Creates the folder and its parents when missing. On failure `error` says why.
bool EnsureFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace platform
