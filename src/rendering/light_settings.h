#pragma once
// Scene-wide lighting, fog and colour-grading values for the game's shaders: published as
// global shader values and keywords when the object wakes, and again whenever a value is
// changed through the calls below. The object's own forward axis, reversed, is the custom
// specular direction ("_SpecDir").
//
// Lifecycle: Inject takes the skybox material and the grading table from the scene's render
// resources; Awake applies everything. A later LightSettings that wakes wins.

#include <memory>
#include <string_view>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/templates/asset_ref.h"

namespace platform {
class Material;
class Texture2D;
template <typename T>
class FieldList;
}  // namespace platform

namespace skrivo {

class LightSettings : public platform::Component {
public:
    static constexpr std::string_view LutKeyword = "LUT";
    static constexpr std::string_view ScreenSpaceFogKeyword = "SCREENSPACE_FOG";

    static void Describe(platform::FieldList<LightSettings>& fields);
    void Inject(platform::Container& container) override;

    // Publishes every value, in the order the shaders' globals are documented.
    void Apply();
    void SetFogSettings(bool enabled, float start, float length);
    void SetFogValues(float start, float length);
    void SetKeywordEnabled(std::string_view keyword, bool enabled);
    // Publishes "_SpecDir" from the object's current orientation.
    void UpdateSpecDir();

    // Set by code (a level that wants its own grading or sky, say); Apply publishes them.
    void SetLut(std::shared_ptr<platform::Texture2D> lut) { m_lutTexture = std::move(lut); }
    bool HasLut() const { return m_lutTexture != nullptr; }
    void SetSkybox(std::shared_ptr<platform::Material> material) { m_skyboxMaterial = std::move(material); }

protected:
    void Awake() override { Apply(); }

private:
    float shadowDistance = 40.0f;
    float shadowFalloffLength = 0.0f;
    bool useCustomSpecDir = false;
    bool screenSpaceFog = false;
    platform::Color fogTopColor{0.85f, 0.9f, 1.0f, 1.0f};
    platform::Color fogBottomColor{1.0f, 0.95f, 0.9f, 1.0f};
    float fogStart = 0.0f;
    float fogLength = 1.0f;
    platform::AssetRef skybox;
    platform::AssetRef lut;
    float lutIntensity = 1.0f;
    int32_t lutColors = 32;

    std::shared_ptr<platform::Material> m_skyboxMaterial;
    std::shared_ptr<platform::Texture2D> m_lutTexture;
};

}  // namespace skrivo
