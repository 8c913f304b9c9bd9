/*
 * Publishes one component's lighting, fog and grading fields to the world's shader globals and
 * keywords, and its sky colours to the render environment. Inject resolves the two asset
 * references and has to run before Apply for them to take part. The fog setters store what they
 * publish, so a later Apply repeats the latest fog rather than the loaded one. SetLut and
 * SetSkybox store a pointer that takes effect at the next Apply.
 */
#include "rendering/light_settings.h"

#include "platform/core/container.h"
#include "platform/render/render_resources.h"
#include "platform/render/render_system.h"
#include "platform/templates/fields.h"

namespace skrivo {

void LightSettings::Describe(platform::FieldList<LightSettings>& fields) {
    fields.Add("shadowDistance", &LightSettings::shadowDistance);
    fields.Add("shadowFalloffLength", &LightSettings::shadowFalloffLength);
    fields.Add("useCustomSpecDir", &LightSettings::useCustomSpecDir);
    fields.Add("screenSpaceFog", &LightSettings::screenSpaceFog);
    fields.Add("fogTopColor", &LightSettings::fogTopColor);
    fields.Add("fogBottomColor", &LightSettings::fogBottomColor);
    fields.Add("fogStart", &LightSettings::fogStart);
    fields.Add("fogLength", &LightSettings::fogLength);
    fields.Add("skybox", &LightSettings::skybox);
    fields.Add("lut", &LightSettings::lut);
    fields.Add("lutIntensity", &LightSettings::lutIntensity);
    fields.Add("lutColors", &LightSettings::lutColors);
}

void LightSettings::Inject(platform::Container& container) {
    // With neither reference set, the container is not asked for render resources at all, and both
    // pointers stay as they are.
    if (!skybox.IsSet() && !lut.IsSet()) return;
    auto resources = container.Resolve<platform::RenderResources>();
    if (skybox.IsSet()) m_skyboxMaterial = resources->GetMaterial(skybox, "LightSettings.skybox");
    if (lut.IsSet()) m_lutTexture = resources->GetTexture(lut, "LightSettings.lut");
}

// Can be repeated: each run overwrites the same names. After SetLut(nullptr), another call removes
// the texture global and turns the LUT keyword off.
void LightSettings::Apply() {
    platform::RenderSystem& render = platform::RenderSystem::Of(GetWorld());
    platform::ShaderGlobals& globals = render.Globals();
    // The engine draws no shadow maps; the distance still reaches the shaders that fade by it.
    globals.SetGlobalFloat("_ShadowDistance", shadowDistance);
    globals.SetGlobalFloat("_ShadowFalloffLength", shadowFalloffLength);
    globals.SetGlobalInt("_UseCustomSpecDir", useCustomSpecDir ? 1 : 0);
    UpdateSpecDir();
    globals.SetGlobalColor("_FogTopColor", fogTopColor);
    globals.SetGlobalColor("_FogBottomColor", fogBottomColor);
    globals.SetGlobalInt("_LutColors", lutColors);
    globals.SetGlobalFloat("_LutIntensity", lutIntensity);
    if (m_lutTexture) {
        globals.SetGlobalTexture("_ColorGrade_LUT", m_lutTexture);
    } else {
        // The globals belong to the world, not to this object, so a table left by an earlier
        // Apply, perhaps another LightSettings's, has to be taken out explicitly.
        globals.Properties().Remove("_ColorGrade_LUT");
    }
    // The sky: the skybox material's two colours become the gradient cameras clear to.
    if (m_skyboxMaterial) {
        platform::SkySettings& sky = render.Environment().sky;
        sky.mode = platform::SkyMode::Gradient;
        // The present sky colour is the fallback, so a material that sets just one of the two
        // properties leaves the other colour unchanged.
        sky.top = m_skyboxMaterial->GetColor("_SkyTopColor", sky.top);
        sky.bottom = m_skyboxMaterial->GetColor("_SkyBottomColor", sky.bottom);
    }
    SetKeywordEnabled(LutKeyword, m_lutTexture != nullptr);
    SetKeywordEnabled(ScreenSpaceFogKeyword, screenSpaceFog);
    // Stores both fields onto themselves; the call is made here for the publishing half of
    // SetFogValues.
    SetFogValues(fogStart, fogLength);
}

void LightSettings::SetFogSettings(bool enabled, float start, float length) {
    screenSpaceFog = enabled;
    SetKeywordEnabled(ScreenSpaceFogKeyword, enabled);
    SetFogValues(start, length);
}

void LightSettings::SetFogValues(float start, float length) {
    fogStart = start;
    fogLength = length;
    platform::ShaderGlobals& globals = platform::RenderSystem::Of(GetWorld()).Globals();
    globals.SetGlobalFloat("_FogStart", start);
    globals.SetGlobalFloat("_FogLength", length);
}

void LightSettings::SetKeywordEnabled(std::string_view keyword, bool enabled) {
    platform::RenderSystem::Of(GetWorld()).Globals().SetKeyword(keyword, enabled);
}

void LightSettings::UpdateSpecDir() {
    // Read at the moment of the call, so turning the object later needs another call. A forward of
    // (0, 0, 1) is published as (0, 0, -1), with w = 0 because it is a direction and not a point.
    const platform::Vec3 forward = GetTransform().Forward();
    platform::RenderSystem::Of(GetWorld()).Globals().SetGlobalVector("_SpecDir",
                                                                     {-forward.x, -forward.y, -forward.z, 0.0f});
}

}  // namespace skrivo
