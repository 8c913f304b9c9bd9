#pragma once
// Per-colour look of the pencils: the material record of each slot of a pencil model, the
// colour of its trail and of its effects, and whether random choices may pick the colour.
// Loaded from the "Configs/ColorsConfig" configuration asset.

#include <map>
#include <vector>

#include "platform/core/math.h"
#include "platform/templates/asset_ref.h"
#include "platform/templates/fields.h"
#include "runner/game_data/color_type.h"

namespace skrivo {

// One material slot of a pencil model.
struct PencilMaterial {
    // Replaces the renderer's material of the slot when set.
    platform::AssetRef OverrideMaterial;
    platform::AssetRef MainTexture;
    platform::Color FresnelColor = platform::Color::White();
    platform::Color FrontColor = platform::Color::White();
    platform::Color BackColor = platform::Color::White();

    static void Describe(platform::FieldList<PencilMaterial>& fields);
};

struct ColorSettings {
    ColorType type = ColorType::None;
    std::vector<PencilMaterial> pencilMaterials;
    platform::Color trailColor = platform::Color::White();
    platform::Color fxColor = platform::Color::White();
    bool available = true;

    static void Describe(platform::FieldList<ColorSettings>& fields);
};

class ColorsConfig {
public:
    static constexpr const char* kAssetName = "Configs/ColorsConfig";

    // Logs "There are no settings for ColorType {0}!" and answers an empty list when the
    // colour has no entry.
    const std::vector<PencilMaterial>& GetPencilMaterials(ColorType type) const;
    // The same error and opaque black without an entry.
    platform::Color GetTrailColor(ColorType type) const;
    platform::Color GetFxColor(ColorType type) const;
    // Uniform over the available entries in list order; None (logged) when none is.
    ColorType GetRandomAvailableColor() const;
    // The flag of the first entry of the type; false (logged) without one.
    bool IsColorAvailable(ColorType type) const;

    const std::vector<ColorSettings>& Settings() const { return m_settings; }
    void SetSettings(std::vector<ColorSettings> settings);

    static void Describe(platform::FieldList<ColorsConfig>& fields);

private:
    const ColorSettings* Find(ColorType type) const;

    std::vector<ColorSettings> m_settings;
    // Built on first use from m_settings; the first entry of a type wins.
    mutable std::map<ColorType, const ColorSettings*> m_lookup;
    mutable bool m_lookupBuilt = false;
};

}  // namespace skrivo
