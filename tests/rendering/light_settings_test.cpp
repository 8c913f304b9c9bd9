// The scene's lighting, fog and grading values reach the frame the backends draw: as global
// shader values and keywords, from a template as a designer writes it.

#include <gtest/gtest.h>

#include "platform/assets/loaded_assets.h"
#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/render/render_resources.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"
#include "rendering/light_settings.h"
#include "rendering/rendering_registration.h"

namespace skrivo {
namespace {

// Builds lights from template text, so each test goes through the same parsing and instantiation
// as a designer's file. The asset store behind the render resources is empty, so an asset id in a
// template finds nothing here.
class LightSettingsTest : public ::testing::Test {
protected:
    // The component types and the RenderResources binding must be in place before Create runs,
    // because instantiation gets both the registry and the container.
    LightSettingsTest() {
        RegisterRenderingComponents(registry);
        container.Bind<platform::RenderResources>().FromInstance(
            std::make_shared<platform::RenderResources>(std::make_shared<platform::LoadedAssets>()));
    }

    // The fields are pasted directly after the component's type, so the string must be empty or
    // start with a comma. For example, `, "fogStart": 7` becomes a second member of the
    // LightSettings object. The rotation sits on the game object rather than on the component.
    LightSettings* Create(const std::string& fields, platform::Vec3 rotation = {}) {
        const std::string text = R"({"objects": [{"name": "Light", "rotation": [)" + std::to_string(rotation.x) +
                                 "," + std::to_string(rotation.y) + "," + std::to_string(rotation.z) +
                                 R"(], "components": [{"type": "LightSettings")" + fields + "}]}]}";
        auto source = platform::Template::Parse(text, "light.json");
        EXPECT_TRUE(source);
        // EXPECT_TRUE records a failure but lets the function run on, so this return keeps a
        // failed parse from being dereferenced below. Callers then stop at their own null check.
        if (!source) return nullptr;
        return platform::TemplateInstantiator(registry).InstantiateAs<LightSettings>(*source, world, container);
    }
    // Builds the frame anew on each call, so a test sees the values as they stand at that moment
    // and can compare before and after a change.
    const platform::RenderFrame& Frame() { return platform::RenderSystem::Of(world).BuildFrame(world, {108, 192}); }

    platform::World world;
    platform::ComponentRegistry registry;
    platform::Container container;
};

TEST_F(LightSettingsTest, EveryValueReachesTheFrameGlobals) {
    ASSERT_NE(Create(R"(, "shadowDistance": 25, "shadowFalloffLength": 3, "useCustomSpecDir": true,
        "screenSpaceFog": true, "fogTopColor": "#336699", "fogBottomColor": [1, 0.5, 0, 0.5],
        "fogStart": 12, "fogLength": 30, "lutIntensity": 0.7, "lutColors": 16)",
                     {0, 90, 0}),
              nullptr);
    const platform::ShaderGlobals& globals = Frame().globals;
    const platform::ShaderProperties& p = globals.Properties();
    EXPECT_FLOAT_EQ(p.GetFloat("_ShadowDistance"), 25);
    EXPECT_FLOAT_EQ(p.GetFloat("_ShadowFalloffLength"), 3);
    EXPECT_EQ(p.GetInt("_UseCustomSpecDir"), 1);
    // The two fog colours cover both ways of writing a colour in a template: hex text, here
    // without an alpha, and an array of floats that carries its own alpha of 0.5.
    EXPECT_EQ(p.GetColor("_FogTopColor"), platform::Color::FromBytes(0x33, 0x66, 0x99));
    EXPECT_EQ(p.GetColor("_FogBottomColor"), platform::Color(1, 0.5f, 0, 0.5f));
    EXPECT_FLOAT_EQ(p.GetFloat("_FogStart"), 12);
    EXPECT_FLOAT_EQ(p.GetFloat("_FogLength"), 30);
    EXPECT_FLOAT_EQ(p.GetFloat("_LutIntensity"), 0.7f);
    EXPECT_EQ(p.GetInt("_LutColors"), 16);
    EXPECT_TRUE(globals.IsKeywordEnabled("SCREENSPACE_FOG"));
    // Turned to face +X, the highlight comes from -X; w is 0.
    const platform::Vec4 specDir = p.GetVector("_SpecDir");
    // The quarter turn goes through floating-point rotation, so x, y and z are compared with a
    // tolerance; w is not a result of the rotation and must be exactly 0.
    EXPECT_NEAR(specDir.x, -1, 1e-5);
    EXPECT_NEAR(specDir.y, 0, 1e-5);
    EXPECT_NEAR(specDir.z, 0, 1e-5);
    EXPECT_EQ(specDir.w, 0);
}

// The keyword and the texture property must appear and disappear together. Without a table the
// property is expected to be absent altogether, not present with a null texture.
TEST_F(LightSettingsTest, TheGradingKeywordFollowsTheTable) {
    LightSettings* light = Create("");
    ASSERT_NE(light, nullptr);
    EXPECT_FALSE(Frame().globals.IsKeywordEnabled("LUT"));
    EXPECT_FALSE(Frame().globals.Properties().HasProperty("_ColorGrade_LUT"));
    EXPECT_FALSE(Frame().globals.IsKeywordEnabled("SCREENSPACE_FOG"));

    // 1024 by 32 is a strip of 32 tiles, each 32 by 32 texels, since 32 * 32 = 1024.
    auto table = std::make_shared<platform::Texture2D>(1024, 32, platform::Color::White());
    light->SetLut(table);
    light->Apply();
    EXPECT_TRUE(Frame().globals.IsKeywordEnabled("LUT"));
    EXPECT_EQ(Frame().globals.Properties().GetTexture("_ColorGrade_LUT"), table);

    // Going back to no table has to undo both effects of the earlier Apply, or the old table would
    // keep grading the picture.
    light->SetLut(nullptr);
    light->Apply();
    EXPECT_FALSE(Frame().globals.IsKeywordEnabled("LUT"));
    EXPECT_FALSE(Frame().globals.Properties().HasProperty("_ColorGrade_LUT"));
}

// The sky travels in the frame's environment, not in the shader globals. Its two colours are
// looked up on the material by property name, so a sky material has to use exactly these names.
TEST_F(LightSettingsTest, TheSkyboxsColoursBecomeTheSkyGradient) {
    LightSettings* light = Create("");
    ASSERT_NE(light, nullptr);
    auto sky = std::make_shared<platform::Material>("Sky");
    sky->SetColor("_SkyTopColor", platform::Color::Blue());
    sky->SetColor("_SkyBottomColor", platform::Color::White());
    light->SetSkybox(sky);
    light->Apply();
    const platform::SkySettings& drawn = Frame().environment.sky;
    EXPECT_EQ(drawn.mode, platform::SkyMode::Gradient);
    EXPECT_EQ(drawn.top, platform::Color::Blue());
    EXPECT_EQ(drawn.bottom, platform::Color::White());
}

TEST_F(LightSettingsTest, FogCanBeSwitchedAndMovedWhilePlaying) {
    LightSettings* light = Create(R"(, "fogStart": 5, "fogLength": 10)");
    ASSERT_NE(light, nullptr);
    // The fog setters are expected to reach the next frame without a call to Apply, unlike the
    // table and skybox tests, which call it after setting.
    light->SetFogSettings(true, 20, 40);
    EXPECT_TRUE(Frame().globals.IsKeywordEnabled("SCREENSPACE_FOG"));
    EXPECT_FLOAT_EQ(Frame().globals.Properties().GetFloat("_FogStart"), 20);
    // Changes only start and length; the on/off state has its own argument in SetFogSettings.
    light->SetFogValues(2, 4);
    EXPECT_FLOAT_EQ(Frame().globals.Properties().GetFloat("_FogLength"), 4);
    light->SetFogSettings(false, 2, 4);
    EXPECT_FALSE(Frame().globals.IsKeywordEnabled("SCREENSPACE_FOG"));
    // Apply publishes the values last set, not the template's.
    light->Apply();
    EXPECT_FALSE(Frame().globals.IsKeywordEnabled("SCREENSPACE_FOG"));
    EXPECT_FLOAT_EQ(Frame().globals.Properties().GetFloat("_FogStart"), 2);
}

TEST_F(LightSettingsTest, AMissingTableOrSkyIsOneErrorEachAndTheRestApplies) {
    // The capture has to exist before Create, since the errors are logged while the template is
    // instantiated.
    platform::LogCapture log;
    ASSERT_NE(Create(R"(, "lut": "0123456789abcdef0123456789abcdef", "skybox": "fedcba9876543210fedcba9876543210",
        "fogStart": 7)"),
              nullptr);
    // One error for the table and one for the sky make two. The light is still created, and
    // fogStart, which comes after both bad ids in the template, still arrives.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 2u);
    EXPECT_FALSE(Frame().globals.IsKeywordEnabled("LUT"));
    EXPECT_FLOAT_EQ(Frame().globals.Properties().GetFloat("_FogStart"), 7);
}

}  // namespace
}  // namespace skrivo
