/*
 * Fills configuration objects from JSON and hands remote values to them; the reader writes through
 * an untyped owner, so `fields` must describe that object's real class.
 */
#include "player_data/config_asset.h"

#include "platform/core/log.h"
#include "platform/templates/field_json.h"

namespace skrivo {

bool ReadConfigFields(const platform::Json& json, const platform::FieldSet& fields, void* owner,
                      std::string_view source) {
    if (!json.is_object()) {
        platform::Log::Error("{0}: /: a configuration is a JSON object of fields", source);
        return false;
    }
    platform::FieldReader reader;
    if (reader.ReadFields(fields, owner, json, "")) {
        return true;
    }
    // Each error gets its own log entry; an empty path means the top object and is shown as "/".
    for (const auto& error : reader.Errors()) {
        platform::Log::Error("{0}: {1}: {2}", source, error.path.empty() ? std::string("/") : error.path,
                             error.reason);
    }
    return false;
}

void ApplyRemoteValues(const platform::RemoteConfigSource& source, std::span<RemoteConfig* const> configs) {
    for (const auto& [key, text] : source.All()) {
        for (RemoteConfig* config : configs) {
            // A null entry is skipped, so the list may have gaps.
            if (config != nullptr) {
                config->SetJsonToConfig(key, text);
            }
        }
    }
}

}  // namespace skrivo
