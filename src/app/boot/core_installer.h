#pragma once
// The core services, bound first and in this order: the signal bus, the command factories,
// the storage of saved records with the save-format schema, analytics and the start-up waiters.

#include <filesystem>
#include <optional>

#include "platform/core/container.h"

namespace skrivo {

struct CoreInstaller {
    // Analytics events are written to `analyticsLog` as JSON lines when it is given (and can
    // be opened); otherwise they go nowhere.
    static void InstallBindings(platform::Container& container,
                                const std::optional<std::filesystem::path>& analyticsLog);
};

}  // namespace skrivo
