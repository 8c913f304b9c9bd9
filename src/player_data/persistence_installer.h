#pragma once
// Binds the storage of saved records: the registry of "$type" names (with the currencies
// registered), IStorage as Storage, and the load and save command factories. The caller binds
// platform::IPreferences; modules add their item classes to the returned registry.

#include <memory>

#include "platform/core/container.h"
#include "platform/core/json_archive.h"

namespace skrivo {

std::shared_ptr<platform::JsonTypeRegistry> InstallPersistence(platform::Container& container);

}  // namespace skrivo
