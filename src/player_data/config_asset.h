#pragma once
// Configuration assets are JSON objects of a class's serialised fields:
//
//   CommonGameConfig config;
//   ReadConfigAsset(*asset.JsonValue(), config, asset.Entry().Describe());
//
// Members missing from the JSON keep the class's defaults. Problems are logged as
// "<source>: <JSON path>: <reason>"; the fields that did read keep their values.

#include <span>
#include <string_view>

#include "platform/core/json.h"
#include "platform/services/remote_config_source.h"
#include "platform/templates/fields.h"
#include "player_data/remote_config.h"

namespace skrivo {

// False when anything was wrong.
bool ReadConfigFields(const platform::Json& json, const platform::FieldSet& fields, void* owner,
                      std::string_view source);

template <typename T>
bool ReadConfigAsset(const platform::Json& json, T& config, std::string_view source) {
    return ReadConfigFields(json, platform::FieldSet::Of<T>(), &config, source);
}

// Gives every delivered remote value to every configuration (each applies the keys it marks).
void ApplyRemoteValues(const platform::RemoteConfigSource& source, std::span<RemoteConfig* const> configs);

}  // namespace skrivo
