/*
 * Applies remote text to the marked fields of a configuration object and lists their current
 * values as JSON. Markers are built afresh from the class's field descriptions on each call and
 * only point to those descriptions, while the values stay in the object reached through
 * ConfigOwner. A remote value passes from SetJsonToConfig through SetJson to the TryParse of each
 * marker with that key.
 */
#include "player_data/remote_config.h"

#include <algorithm>

#include "platform/core/format.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/templates/field_json.h"

namespace skrivo {
namespace {

// Only the JSON marker adds a check of its own; the other three inherit TryParse, where the field
// description does the reading.
std::unique_ptr<RemoteField> MakeMarker(const platform::FieldInfo& field) {
    switch (field.Type().kind) {
        case platform::ValueKind::Int:
            return std::make_unique<RemoteIntField>(field.RemoteKey(), field);
        case platform::ValueKind::Float:
            return std::make_unique<RemoteFloatField>(field.RemoteKey(), field);
        case platform::ValueKind::Bool:
            return std::make_unique<RemoteBoolField>(field.RemoteKey(), field);
        default:
            return std::make_unique<RemoteJSONField>(field.RemoteKey(), field);
    }
}

std::string ValueJson(const platform::FieldInfo& field, const void* owner) {
    return platform::WriteJsonText(platform::WriteValue(field.Type(), field.Locate(owner)),
                                   platform::JsonStyle::Compact);
}

}  // namespace

bool RemoteField::TryParse(std::string_view text, void* owner) const {
    return m_field->SetFromText(owner, text);
}

bool RemoteJSONField::TryParse(std::string_view text, void* owner) const {
    if (text.empty() || platform::IsBlank(text)) {
        return false;
    }
    // "null" would leave the field without a value; it is no value at all.
    std::optional<platform::Json> parsed = platform::ParseJson(text);
    if (!parsed || parsed->is_null()) {
        return false;
    }
    // The parse above only rules out malformed text and null. The original text is read again here
    // against the field's type, so well-formed JSON of the wrong shape can still be refused.
    return RemoteField::TryParse(text, owner);
}

std::vector<std::unique_ptr<RemoteField>> RemoteConfig::RemoteFields() const {
    std::vector<std::unique_ptr<RemoteField>> markers;
    for (const platform::FieldInfo& field : ConfigFields().Fields()) {
        if (!field.RemoteKey().empty()) {
            markers.push_back(MakeMarker(field));
        }
    }
    return markers;
}

void RemoteConfig::SetJsonToConfig(std::string_view fieldName, std::string_view value) {
    RemoteConfigExtensions::SetJson(*this, fieldName, value);
}

// An int field of value 3 marked "max_key_parts" gives "max_key_parts - 3 " and a line break.
std::string RemoteConfig::GetConfigJson() const {
    std::string text;
    for (const auto& marker : RemoteFields()) {
        text.append(marker->Name());
        text.append(" - ");
        text.append(ValueJson(marker->Field(), ConfigOwner()));
        text.append(" \n");
    }
    return text;
}

void RemoteConfigExtensions::SetJson(RemoteConfig& config, std::string_view key, std::string_view text) {
    for (const auto& marker : config.RemoteFields()) {
        // The loop goes on after a match because one key may mark several fields. A key that marks
        // none changes nothing and logs nothing.
        if (marker->Name() == key && !marker->TryParse(text, config.ConfigOwner())) {
            platform::Log::Warning("Remote value '{0}' = '{1}' is refused: it is not a {2}; {3} stays {4}",
                                   key, text, marker->Field().Type().name, marker->Field().Name(),
                                   ValueJson(marker->Field(), config.ConfigOwner()));
        }
    }
}

std::map<std::string, std::string> RemoteConfigExtensions::GetRemappedData(const RemoteConfig& config) {
    std::map<std::string, std::string> data;
    for (const auto& marker : config.RemoteFields()) {
        // emplace leaves an existing entry alone, so the earlier field keeps the key and its
        // value.
        auto [it, added] = data.emplace(marker->Name(), ValueJson(marker->Field(), config.ConfigOwner()));
        if (!added) {
            platform::Log::Error("Remote key \"{0}\" marks two fields (\"{1}\" is ignored).", marker->Name(),
                                 marker->Field().Name());
        }
    }
    return data;
}

}  // namespace skrivo
