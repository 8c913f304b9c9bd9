/*
 * Chooses the folder for saved data and creates it on request. FromEnvironment gathers the
 * candidates, ResolveDataFolder takes the first that qualifies and records which rule supplied it,
 * and EnsureFolder makes the folder exist. Resolving creates nothing on disk, so EnsureFolder has
 * to succeed before the folder can be relied on.
 */
#include "platform/storage/data_folder.h"

#include <cstdlib>
#include <system_error>

namespace platform {

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable yields a null pointer, which becomes the same empty string as a variable
    // set to nothing.
    return value ? std::string(value) : std::string();
}

std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code error;
    // The error-code overload reports failure without throwing a filesystem error; the path is
    // then returned as given.
    auto absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal();
}

}  // namespace

const char* ToString(DataFolderSource source) {
    switch (source) {
        case DataFolderSource::Option:
            return "--data-dir";
        case DataFolderSource::SkrivoDataDir:
            return "SKRIVO_DATA_DIR";
        case DataFolderSource::XdgDataHome:
            return "XDG_DATA_HOME";
        case DataFolderSource::Home:
            return "HOME";
    }
    return "?";
}

DataFolderSources DataFolderSources::FromEnvironment(std::string option) {
    return DataFolderSources{std::move(option), Variable("SKRIVO_DATA_DIR"), Variable("XDG_DATA_HOME"),
                             Variable("HOME")};
}

std::optional<DataFolder> ResolveDataFolder(const DataFolderSources& sources) {
    if (!sources.option.empty()) return DataFolder{Absolute(sources.option), DataFolderSource::Option};
    if (!sources.skrivoDataDir.empty()) {
        return DataFolder{Absolute(sources.skrivoDataDir), DataFolderSource::SkrivoDataDir};
    }
    std::filesystem::path xdg(sources.xdgDataHome);
    // An empty path is not absolute, so a missing value falls through to the next rule as well.
    if (xdg.is_absolute())
        return DataFolder{(xdg / "skrivo").lexically_normal(), DataFolderSource::XdgDataHome};
    std::filesystem::path home(sources.home);
    if (home.is_absolute()) {
        return DataFolder{(home / ".local" / "share" / "skrivo").lexically_normal(), DataFolderSource::Home};
    }
    return std::nullopt;
}

bool EnsureFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    // The return value is also false for a folder that already exists, so only the error code
    // tells of failure.
    if (code) {
        error = code.message();
        return false;
    }
    if (!std::filesystem::is_directory(folder, code)) {
        error = "not a folder";
        return false;
    }
    return true;
}

}  // namespace platform
