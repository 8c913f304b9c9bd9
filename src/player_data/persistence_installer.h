#pragma once
// Binds the storage of saved records: the save-format schema with its registry of "$type"
// names (the currencies and the integer preferences added), IStorage as Storage, and the load
// and save command factories. The caller binds platform::IPreferences. Data models join the
// schema when they are bound (DataModel::BindData); installers add their item classes to
// schema.Types().

#include <memory>
#include <string_view>

#include "platform/core/container.h"
#include "platform/core/json_archive.h"
#include "player_data/state_transfer.h"

namespace skrivo {

// The integer preferences, written directly (1 = on; 1 when missing): sound, music, haptics
// and the rate-us prompt. Listed here so that the whole stored state is in one schema.
inline constexpr std::string_view kIntegerPreferenceKeys[] = {
    "AudioManager_IsSoundActive", "AudioManager_IsMusicActive", "IsVibroEnabled", "is_rate_us_available"};

// Returns the schema's "$type" registry.
std::shared_ptr<platform::JsonTypeRegistry> InstallPersistence(platform::Container& container);

}  // namespace skrivo
