/*
 * Answers questions about a pencil colour from a list of settings loaded as data. The material,
 * trail and effect getters share a lookup that Find builds on first use, while the random choice
 * and the availability check walk the list itself. A colour without an entry is logged and
 * answered with a neutral value, so callers need no error path of their own.
 */
#include "runner/pencils/colors_config.h"

#include "framework/utilities/global_random.h"
#include "platform/core/log.h"

namespace skrivo {

void PencilMaterial::Describe(platform::FieldList<PencilMaterial>& fields) {
    fields.Add("OverrideMaterial", &PencilMaterial::OverrideMaterial);
    fields.Add("MainTexture", &PencilMaterial::MainTexture);
    fields.Add("FresnelColor", &PencilMaterial::FresnelColor);
    fields.Add("FrontColor", &PencilMaterial::FrontColor);
    fields.Add("BackColor", &PencilMaterial::BackColor);
}

void ColorSettings::Describe(platform::FieldList<ColorSettings>& fields) {
    fields.Add("type", &ColorSettings::type);
    fields.Add("pencilMaterials", &ColorSettings::pencilMaterials);
    fields.Add("trailColor", &ColorSettings::trailColor);
    fields.Add("fxColor", &ColorSettings::fxColor);
    fields.Add("available", &ColorSettings::available);
}

void ColorsConfig::Describe(platform::FieldList<ColorsConfig>& fields) {
    fields.Add("m_settings", &ColorsConfig::m_settings);
}

void ColorsConfig::SetSettings(std::vector<ColorSettings> settings) {
    m_settings = std::move(settings);
    // The lookup holds pointers into the old list, so it must be dropped with it; the next Find
    // builds it again.
    m_lookup.clear();
    m_lookupBuilt = false;
}

const ColorSettings* ColorsConfig::Find(ColorType type) const {
    if (!m_lookupBuilt) {
        for (const ColorSettings& entry : m_settings) {
            // emplace leaves an existing key alone, which is what makes the first of two entries
            // with the same type win. IsColorAvailable gets the same result by stopping at its
            // first match.
            m_lookup.emplace(entry.type, &entry);
        }
        m_lookupBuilt = true;
    }
    auto it = m_lookup.find(type);
    return it != m_lookup.end() ? it->second : nullptr;
}

const std::vector<PencilMaterial>& ColorsConfig::GetPencilMaterials(ColorType type) const {
    // Static, so the reference returned for an unknown colour stays valid after the call.
    static const std::vector<PencilMaterial> kNone;
    if (const ColorSettings* entry = Find(type)) {
        return entry->pencilMaterials;
    }
    platform::Log::Error("There are no settings for ColorType {0}!", ToString(type));
    return kNone;
}

platform::Color ColorsConfig::GetTrailColor(ColorType type) const {
    if (const ColorSettings* entry = Find(type)) {
        return entry->trailColor;
    }
    platform::Log::Error("There are no settings for ColorType {0}!", ToString(type));
    return platform::Color::Black();
}

platform::Color ColorsConfig::GetFxColor(ColorType type) const {
    if (const ColorSettings* entry = Find(type)) {
        return entry->fxColor;
    }
    platform::Log::Error("There are no settings for ColorType {0}!", ToString(type));
    return platform::Color::Black();
}

ColorType ColorsConfig::GetRandomAvailableColor() const {
    std::vector<ColorType> available;
    for (const ColorSettings& entry : m_settings) {
        if (entry.available) {
            // Entries are collected, not distinct types, so a type listed twice as available is
            // twice as likely to be picked.
            available.push_back(entry.type);
        }
    }
    if (available.empty()) {
        platform::Log::Error("there are no available colors!");
        return ColorType::None;
    }
    // Relies on Range leaving out its upper bound: with three available colours the index must be
    // 0, 1 or 2.
    return available[static_cast<size_t>(GlobalRandom::Range(0, static_cast<int32_t>(available.size())))];
}

bool ColorsConfig::IsColorAvailable(ColorType type) const {
    for (const ColorSettings& entry : m_settings) {
        if (entry.type == type) {
            return entry.available;
        }
    }
    platform::Log::Error("There are no settings for color {0}", ToString(type));
    return false;
}

}  // namespace skrivo
