// A scene's loaded assets: texture and material lookups, and renderers made from templates
// taking their materials from them.

#include "platform/render/render_resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/container.h"
#include "platform/core/log.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_components.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/storage/temp_folder.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"

namespace platform {
namespace {

// A catalogue of a few files in a temporary folder, loaded the way scenes load them.
class RenderResourcesTest : public ::testing::Test {
protected:
    // Keys are 32 characters long. BrokenKey has a catalogue entry whose file is not a picture,
    // while MissingTextureKey has no entry and is only mentioned by a material.
    static constexpr const char* TextureKey = "0123456789abcdef0123456789abcdef";
    static constexpr const char* MaterialKey = "11111111111111111111111111111111";
    static constexpr const char* BrokenKey = "22222222222222222222222222222222";
    static constexpr const char* MissingTextureKey = "33333333333333333333333333333333";

    // Writes the files, then the catalogue that lists them, loads everything under one label and
    // wraps the result. If an assertion fails here, the test body does not run.
    void SetUp() override {
        auto folder = m_temp.Path();
        Texture2D image(2, 1, Color::Red());
        ASSERT_TRUE(image.SavePng(folder / "red.png"));
        // The stream is a temporary, so it is flushed and closed at the end of the statement and
        // the file is complete before the loader reads it. The two below work the same way.
        std::ofstream(folder / "bad.png") << "not a picture";
        std::ofstream(folder / "red.json")
            << R"({"shader": "Lit", "properties": {"_MainTex": {"texture": ")" << TextureKey << R"("}}})";
        std::ofstream(folder / "lost.json")
            << R"({"shader": "Lit", "properties": {"_Color": "#00ff00", "_MainTex": {"texture": ")"
            << MissingTextureKey << R"("}}})";
        // Four entries share the label "S": two textures and two materials, with one of the
        // textures being the file that cannot be decoded.
        std::string catalog =
            std::string(R"({"assets": [)") + R"({"key": ")" + TextureKey +
            R"(", "path": "red.png", "type": "texture", "labels": ["S"]},)" + R"({"key": ")" + MaterialKey +
            R"(", "path": "red.json", "type": "material", "labels": ["S"]},)" + R"({"key": ")" + BrokenKey +
            R"(", "path": "bad.png", "type": "texture", "labels": ["S"]},)" +
            R"({"key": "44444444444444444444444444444444", "path": "lost.json", "type": "material", "labels": ["S"]}]})";
        auto parsed = AssetCatalog::Parse(catalog, "test catalogue");
        ASSERT_TRUE(parsed.has_value());
        // The loader hands its follow-up work to this callback, which queues it for the world's
        // next frame. Nothing arrives until the world is stepped.
        m_loader =
            std::make_unique<AssetLoader>(std::move(*parsed), folder, [this](std::function<void()> work) {
                m_world.GetScheduler().NextFrame(std::move(work)).Detach();
            });
        // This has to come before the load, because it tells the loader how to turn "texture" and
        // "material" files into objects.
        RegisterRenderAssetTypes(*m_loader);
        auto group = m_loader->LoadByLabel("S");
        // Ten frames is a limit, so a load that never finishes fails the assertion below instead
        // of hanging the test.
        for (int frame = 0; frame < 10 && !group.IsDone(); ++frame) m_world.Step(1 / 60.0f);
        ASSERT_TRUE(group.IsDone());
        auto loaded = std::make_shared<LoadedAssets>();
        loaded->Add(group);
        // A failed entry does not stop the group from finishing: of the four files, three are
        // kept.
        EXPECT_EQ(loaded->Count(), 3u) << "the texture that does not decode is left out";
        m_assets = std::make_shared<RenderResources>(loaded);
    }

    // Members are destroyed from the bottom up. The loader's callback uses m_world, so the loader
    // must be declared after it, and the folder is the last to go.
    testing::TempFolder m_temp;
    World m_world;
    std::unique_ptr<AssetLoader> m_loader;
    std::shared_ptr<RenderResources> m_assets;
};

// A second request must give the same object, so that everything using one key shares one
// material.
TEST_F(RenderResourcesTest, MaterialsAreBuiltOnceWithTheirTextures) {
    LogCapture log;
    auto material = m_assets->GetMaterial({MaterialKey}, "test");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetShaderName(), "Lit");
    auto texture = material->GetMainTexture();
    ASSERT_NE(texture, nullptr);
    // This compares pointers: the material holds the very texture that a direct lookup returns,
    // not a second copy.
    EXPECT_EQ(texture, m_assets->GetTexture({TextureKey}, "test"));
    EXPECT_EQ(texture->GetPixel32(1, 0), (Color32{255, 0, 0, 255}));
    // The key is spelled out here to show that lookups go by its text and not by which constant
    // was passed.
    EXPECT_EQ(m_assets->GetMaterial({"11111111111111111111111111111111"}, "test"), material);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// The second argument of a lookup is a description of who asks, and it is only needed for the
// error message.
TEST_F(RenderResourcesTest, WhatCannotBeFoundIsNullWithAnErrorNamingWhoAsked) {
    LogCapture log;
    EXPECT_EQ(m_assets->GetTexture({BrokenKey}, "the mask"), nullptr);       // it failed to decode
    EXPECT_EQ(m_assets->GetTexture({MaterialKey}, "the artwork"), nullptr);  // a material, not a texture
    // A key that was never set is reported like any other failed lookup, which makes it the third
    // of the errors counted below.
    EXPECT_EQ(m_assets->GetMaterial({}, "the frame"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    for (const char* who : {"the mask", "the artwork", "the frame"})
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, who)) << who;

    // A material whose texture is missing keeps its other values and the shader's texture.
    log.Clear();
    auto lost = m_assets->GetMaterial({"44444444444444444444444444444444"}, "test");
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->GetMainColor(), Color::Green());
    // The property is left unset instead of being set to null, and that is what lets the shader's
    // own texture show.
    EXPECT_FALSE(lost->HasProperty("_MainTex"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, MissingTextureKey));
}

TEST_F(RenderResourcesTest, TemplateRenderersTakeTheirMaterialsSlotBySlot) {
    ComponentRegistry registry;
    RegisterRenderComponents(registry);
    TemplateInstantiator instantiator(registry);
    Container container;
    // Renderers made from a template get their materials through this binding, so it must be in
    // place before anything is instantiated.
    container.Bind<RenderResources>().FromInstance(m_assets);
    auto parsed = Template::Parse(R"({"objects": [{"name": "Sign", "components": [
        {"type": "MeshFilter", "m_shape": "Box"},
        {"type": "MeshRenderer", "m_materials": ["11111111111111111111111111111111",
                                                 "55555555555555555555555555555555"]}]}]})",
                                  "sign.json");
    ASSERT_NE(parsed, nullptr);

    LogCapture log;
    GameObject* sign = instantiator.Instantiate(*parsed, m_world, container);
    ASSERT_NE(sign, nullptr);
    auto* renderer = sign->GetComponent<MeshRenderer>();
    // Both keys get a slot even though one is unknown. Dropping it would shift later materials
    // onto the wrong submesh.
    ASSERT_EQ(renderer->MaterialCount(), 2);
    EXPECT_EQ(renderer->GetSharedMaterials()[0], m_assets->GetMaterial({MaterialKey}, "test"));
    // The unknown key still has its slot, drawn with the error look.
    ASSERT_NE(renderer->GetSharedMaterials()[1], nullptr);
    EXPECT_EQ(renderer->GetSharedMaterials()[1]->GetShaderName(), "Error");
    // One unknown key gives one error, and the good key beside it gives none.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "MeshRenderer on 'Sign'"));

    // Without the scene's resources every slot is an error, and the log says why.
    log.Clear();
    Container bare;
    // The same parsed template is used again, this time with a container that binds nothing. The
    // object is still made, as missing materials are not a reason to refuse it.
    GameObject* lost = instantiator.Instantiate(*parsed, m_world, bare);
    ASSERT_NE(lost, nullptr);
    // Slot 0 holds the key that was found before, so only the missing binding can have turned it
    // into the error material.
    EXPECT_EQ(lost->GetComponent<MeshRenderer>()->GetSharedMaterials()[0]->GetShaderName(), "Error");
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "no render resources"));
}

}  // namespace
}  // namespace platform
