/*
 * Fills an AppEnvironment from the running process: variables are looked up afresh on each call,
 * while the two paths are taken once, when it is made.
 */
#include "app/app_environment.h"

#include <cstdlib>

#include "platform/assets/assets_folder.h"

namespace skrivo {

AppEnvironment AppEnvironment::FromProcess(const char* argv0) {
    AppEnvironment environment;
    environment.variable = [](std::string_view name) {
        // Copied into a string because getenv needs a terminated name, which a string_view does
        // not promise.
        const char* value = std::getenv(std::string(name).c_str());
        return value ? std::string(value) : std::string();
    };
    auto search = platform::AssetsFolderSearch::FromProcess(argv0);
    environment.workingDirectory = search.workingDirectory;
    environment.executable = search.executable;
    return environment;
}

}  // namespace skrivo
