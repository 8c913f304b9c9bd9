// The texture and material asset types, read and loaded through the catalogue, and a scene's
// render resources built from them.

#include "platform/render/render_assets.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/assets/asset_loader.h"
#include "platform/core/container.h"
#include "platform/core/format.h"
#include "platform/core/log.h"
#include "platform/render/render_components.h"
#include "platform/render/render_resources.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/storage/temp_folder.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template.h"

namespace platform {
namespace {

// The text must be valid JSON, since the parsed value is dereferenced right after the check. A
// refused material fails the calling test with the parser's own message.
MaterialDescription ParseOk(const char* text) {
    MaterialDescription description;
    std::string error;
    auto json = ParseJson(text);
    EXPECT_TRUE(json.has_value());
    EXPECT_TRUE(ParseMaterialDescription(*json, description, error)) << error;
    return description;
}

// Covers each written form: a bare number is a float, a # string is a colour, and one-key objects
// name the other kinds. The description keeps the order of the text, which the numeric indexes
// below depend on.
TEST(MaterialDescription, ReadsEveryKindOfValue) {
    MaterialDescription m = ParseOk(R"({
        "$comment": "ignored", "shader": "ColoringPart", "renderQueue": 2450, "keywords": ["SHINE"],
        "properties": {"_Glow": 0.5, "_Color": "#ff000080", "_PartCount": {"int": 5},
                       "_ChannelMask": {"vector": [0, 1]}, "_UnlockParts": {"floats": [-1, 1]},
                       "_MainTex": {"texture": "9D7DD586C35DBA90857222034090353E"}}})");
    EXPECT_EQ(m.shader, "ColoringPart");
    EXPECT_EQ(m.renderQueue, 2450);
    EXPECT_EQ(m.keywords, (std::vector<std::string>{"SHINE"}));
    ASSERT_EQ(m.properties.size(), 6u);
    // std::get throws if the variant holds another type, so these reads check the kind as well as
    // the value.
    EXPECT_EQ(std::get<float>(m.properties[0].value), 0.5f);
    Vec4 color = std::get<Vec4>(m.properties[1].value);
    EXPECT_FLOAT_EQ(color.x, 1.0f);
    // The last two digits are alpha: 80 in hex is 128, or about 0.502.
    EXPECT_NEAR(color.w, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(std::get<int>(m.properties[2].value), 5);
    // A short vector is filled up with zeros.
    EXPECT_EQ(std::get<Vec4>(m.properties[3].value), (Vec4{0, 1, 0, 0}));
    EXPECT_EQ(std::get<std::vector<float>>(m.properties[4].value), (std::vector<float>{-1, 1}));
    // Keys are turned to lower case, so both spellings compare equal.
    EXPECT_EQ(m.properties[5].textureKey, "9d7dd586c35dba90857222034090353e");
}

// A text that is valid JSON but no valid material, with the path its error must begin with.
struct BadMaterial {
    const char* text;
    const char* where;
};

class BadMaterialTest : public ::testing::TestWithParam<BadMaterial> {};

// Only the start of the message is compared, so the wording after the path is free to change.
TEST_P(BadMaterialTest, IsRefusedNamingWhere) {
    MaterialDescription description;
    std::string error;
    auto json = ParseJson(GetParam().text);
    ASSERT_TRUE(json.has_value());
    EXPECT_FALSE(ParseMaterialDescription(*json, description, error));
    EXPECT_TRUE(error.starts_with(GetParam().where)) << error;
}

// The root case expects "/:" because a bare slash would match the start of every other path.
// Several cases turn on one detail: 1.5 is not a whole number, 1e300 fits a double but not a
// float, and a value with both int and floats has no single kind. The bad keyword is reported by
// its array position, 0, not by its value.
INSTANTIATE_TEST_SUITE_P(
    Materials, BadMaterialTest,
    ::testing::Values(
        BadMaterial{R"([])", "/:"}, BadMaterial{R"({})", "/shader"},
        BadMaterial{R"({"shader": 3})", "/shader"},
        BadMaterial{R"({"shader": "Lit", "colour": "#fff"})", "/colour"},
        BadMaterial{R"({"shader": "Lit", "renderQueue": 9000})", "/renderQueue"},
        BadMaterial{R"({"shader": "Lit", "keywords": [1]})", "/keywords/0"},
        BadMaterial{R"({"shader": "Lit", "properties": {"_Color": "red"}})", "/properties/_Color"},
        BadMaterial{R"({"shader": "Lit", "properties": {"_V": [1, 2]}})", "/properties/_V"},
        BadMaterial{R"({"shader": "Lit", "properties": {"_N": {"int": 1.5}}})", "/properties/_N"},
        BadMaterial{R"({"shader": "Lit", "properties": {"_V": {"vector": []}}})", "/properties/_V"},
        BadMaterial{R"({"shader": "Lit", "properties": {"_F": {"floats": ["a"]}}})", "/properties/_F"},
        BadMaterial{R"({"shader": "Lit", "properties": {"_T": {"texture": "abc"}}})", "/properties/_T"},
        BadMaterial{R"({"shader": "Lit", "properties": {"_X": {"int": 1, "floats": []}}})", "/properties/_X"},
        BadMaterial{R"({"shader": "Lit", "properties": {"_F": 1e300}})", "/properties/_F"}));

// Loads every asset of a small catalogue in a temporary folder and keeps the handles.
class RenderAssetsTest : public ::testing::Test {
protected:
    static constexpr const char* TextureKey = "0123456789abcdef0123456789abcdef";
    static constexpr const char* MaterialKey = "11111111111111111111111111111111";
    static constexpr const char* BadMaterialKey = "22222222222222222222222222222222";
    static constexpr const char* BadTextureKey = "33333333333333333333333333333333";
    static constexpr const char* LostMaterialKey = "44444444444444444444444444444444";
    // Has no catalogue entry. Only lost.json refers to it, so that material loads but cannot get
    // its texture.
    static constexpr const char* MissingTextureKey = "55555555555555555555555555555555";

    // GoogleTest runs this before each test on a new fixture, so tests share no folder, world or
    // loader. The asset types are registered last, because they need the loader, but still before
    // the first Load.
    void SetUp() override {
        auto folder = m_temp.Path();
        Texture2D image(2, 1, Color::Red());
        ASSERT_TRUE(image.SavePng(folder / "red.png"));
        // Each temporary stream closes at the end of its statement, so the file is complete on
        // disk before a load opens it.
        std::ofstream(folder / "bad.png") << "not a picture";
        std::ofstream(folder / "red.json")
            << R"({"shader": "Lit", "renderQueue": 3000, "keywords": ["SHINE"],)"
            << R"( "properties": {"_Glow": 0.25, "_MainTex": {"texture": ")" << TextureKey << R"("}}})";
        std::ofstream(folder / "bad.json") << R"({"shader": "Lit", "properties": {"_Color": "red"}})";
        std::ofstream(folder / "lost.json")
            << R"({"shader": "Lit", "properties": {"_Color": "#00ff00", "_MainTex": {"texture": ")"
            << MissingTextureKey << R"("}}})";
        auto entry = [](const char* key, const char* path, const char* type) {
            return Format(R"({"key": "{0}", "path": "{1}", "type": "{2}"})", key, path, type);
        };
        std::string catalog =
            Format(R"({"assets": [{0}, {1}, {2}, {3}, {4}]})", entry(TextureKey, "red.png", "texture"),
                   entry(MaterialKey, "red.json", "material"), entry(BadMaterialKey, "bad.json", "material"),
                   entry(BadTextureKey, "bad.png", "texture"),
                   entry(LostMaterialKey, "lost.json", "material"));
        auto parsed = AssetCatalog::Parse(catalog, "test catalogue");
        ASSERT_TRUE(parsed.has_value());
        // The loader hands its work to the world's scheduler for the next frame, which is why Load
        // has to step the world.
        m_loader =
            std::make_unique<AssetLoader>(std::move(*parsed), folder, [this](std::function<void()> work) {
                m_world.GetScheduler().NextFrame(std::move(work)).Detach();
            });
        RegisterRenderAssetTypes(*m_loader);
    }

    // Steps at most ten frames and stops once the handle is done, so a load that hangs fails the
    // expectation instead of looping forever. Done includes failed: the tests with bad files pass
    // through here and then look at the status.
    AssetHandle Load(const char* key) {
        AssetHandle handle = m_loader->LoadByKey(key);
        for (int frame = 0; frame < 10 && !handle.IsDone(); ++frame) m_world.Step(1 / 60.0f);
        EXPECT_TRUE(handle.IsDone());
        return handle;
    }

    // Every asset of the catalogue, as a scene would hold them; the two bad ones fail to load.
    std::shared_ptr<RenderResources> Resources() {
        auto loaded = std::make_shared<LoadedAssets>();
        for (const char* key : {TextureKey, MaterialKey, BadMaterialKey, BadTextureKey, LostMaterialKey})
            loaded->Add(Load(key));
        // Five loads less bad.json and bad.png. lost.json still counts, because its texture is
        // looked up only when the material is built.
        EXPECT_EQ(loaded->Count(), 3u);
        return std::make_shared<RenderResources>(loaded);
    }

    // Members are destroyed in reverse order, so the loader goes before the world its callback
    // uses, and the folder goes last.
    testing::TempFolder m_temp;
    World m_world;
    std::unique_ptr<AssetLoader> m_loader;
};

TEST_F(RenderAssetsTest, AMaterialLoadsThroughTheCatalogueAndBuildsWithItsTexture) {
    LogCapture log;
    AssetHandle texture = Load(TextureKey);
    AssetHandle material = Load(MaterialKey);
    ASSERT_NE(texture.Get(), nullptr);
    ASSERT_NE(material.Get(), nullptr);
    auto image = texture.Get()->ShareObject<Texture2D>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetPixel32(1, 0), (Color32{255, 0, 0, 255}));
    const auto* description = material.Get()->Object<MaterialDescription>();
    ASSERT_NE(description, nullptr);

    // Records each property the builder asks about. The list checked below shows that the lookup
    // runs for _MainTex and not for plain values such as _Glow.
    std::vector<std::string> asked;
    auto built = MakeMaterial(*description, "Red", [&](const std::string& key, const std::string& property) {
        asked.push_back(property);
        return key == TextureKey ? image : nullptr;
    });
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetName(), "Red");
    EXPECT_EQ(built->GetShaderName(), "Lit");
    EXPECT_EQ(built->GetRenderQueue(), 3000);
    EXPECT_TRUE(built->IsKeywordEnabled("SHINE"));
    EXPECT_EQ(built->GetFloat("_Glow"), 0.25f);
    EXPECT_EQ(built->GetMainTexture(), image);
    EXPECT_EQ(asked, (std::vector<std::string>{"_MainTex"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // A texture the lookup cannot give is left out; the other values stay.
    auto without = MakeMaterial(*description, "Red", nullptr);
    EXPECT_FALSE(without->HasProperty("_MainTex"));
    EXPECT_EQ(without->GetFloat("_Glow"), 0.25f);
}

// A failed load still finishes: the handle reports Failed, holds no asset and keeps the reason,
// which is also logged.
TEST_F(RenderAssetsTest, ABadMaterialOrTextureIsALoggedErrorAndNoObject) {
    LogCapture log;
    AssetHandle material = Load(BadMaterialKey);
    AssetHandle texture = Load(BadTextureKey);
    for (const AssetHandle* handle : {&material, &texture}) {
        EXPECT_EQ(handle->Status(), AssetStatus::Failed);
        EXPECT_EQ(handle->Get(), nullptr);
    }
    EXPECT_TRUE(material.Error().starts_with("/properties/_Color")) << material.Error();
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "/properties/_Color"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "not a PNG image"));
}

TEST_F(RenderAssetsTest, AHeadlessLoaderKeepsTheFileUntilThePixelsAreRead) {
    // Registers the types again over those from SetUp. This must precede Load, since the mode
    // decides what the load leaves in the texture.
    RegisterRenderAssetTypes(*m_loader, TextureDecoding::OnFirstUse);
    LogCapture log;
    AssetHandle texture = Load(TextureKey);
    ASSERT_NE(texture.Get(), nullptr);
    auto image = texture.Get()->ShareObject<Texture2D>();
    ASSERT_NE(image, nullptr);
    // The texture holds the file now; the asset keeps no second copy.
    EXPECT_TRUE(texture.Get()->Bytes().empty());
    // Has to be checked before GetPixel32, since reading a pixel ends the pending state.
    EXPECT_TRUE(image->IsDecodePending());
    EXPECT_EQ(image->Width(), 2);
    EXPECT_EQ(image->GetPixel32(1, 0), (Color32{255, 0, 0, 255}));
    EXPECT_FALSE(image->IsDecodePending());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // A file that is not a PNG still fails its load, with the same logged reason.
    AssetHandle bad = Load(BadTextureKey);
    // Putting off the decoding does not put off this check, so a wrong file is found at load time
    // and not at the first pixel read.
    EXPECT_EQ(bad.Status(), AssetStatus::Failed);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "not a PNG image"));
}

TEST_F(RenderAssetsTest, SceneMaterialsAreBuiltOnceWithTheirTextures) {
    // Assets load before the capture starts, because the two bad ones log errors of their own that
    // would upset the count.
    auto resources = Resources();
    LogCapture log;
    auto material = resources->GetMaterial({MaterialKey}, "test");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetShaderName(), "Lit");
    auto texture = material->GetMainTexture();
    ASSERT_NE(texture, nullptr);
    // The same pointer, not an equal copy: the material and a direct lookup share one texture.
    EXPECT_EQ(texture, resources->GetTexture({TextureKey}, "test"));
    EXPECT_EQ(texture->GetPixel32(1, 0), (Color32{255, 0, 0, 255}));
    // The asker's text differs but the key is the same, so the material built first comes back.
    EXPECT_EQ(resources->GetMaterial({"11111111111111111111111111111111"}, "again"), material);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// Covers three ways to miss: an asset that failed to load, one of the wrong type and a reference
// with no key. Each gives null and an error carrying the asker's text, so a log line leads back to
// whatever holds the reference.
TEST_F(RenderAssetsTest, WhatAResourceLookupCannotFindIsNullWithAnErrorNamingWhoAsked) {
    auto resources = Resources();
    LogCapture log;
    EXPECT_EQ(resources->GetTexture({BadTextureKey}, "the mask"), nullptr);  // it failed to decode
    EXPECT_EQ(resources->GetTexture({MaterialKey}, "the artwork"), nullptr);  // a material, not a texture
    EXPECT_EQ(resources->GetMaterial({}, "the frame"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    for (const char* who : {"the mask", "the artwork", "the frame"})
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, who)) << who;

    // A material whose texture is missing keeps its other values and the shader's texture.
    log.Clear();
    auto lost = resources->GetMaterial({LostMaterialKey}, "test");
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->GetMainColor(), Color::Green());
    EXPECT_FALSE(lost->HasProperty("_MainTex"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, MissingTextureKey));
}

// Material keys travel from the template text through the instantiator to the renderer, which gets
// them resolved by the RenderResources bound in the container. Slots follow the order of the
// array, and a key that cannot be found fills its slot instead of being skipped, so later
// materials would keep their positions.
TEST_F(RenderAssetsTest, TemplateRenderersTakeTheirMaterialsSlotBySlot) {
    auto resources = Resources();
    ComponentRegistry registry;
    // Needed before Instantiate, because the template gives MeshFilter and MeshRenderer only by
    // name.
    RegisterRenderComponents(registry);
    TemplateInstantiator instantiator(registry);
    Container container;
    container.Bind<RenderResources>().FromInstance(resources);
    auto parsed = Template::Parse(R"({"objects": [{"name": "Sign", "components": [
        {"type": "MeshFilter", "m_shape": "Box"},
        {"type": "MeshRenderer", "m_materials": ["11111111111111111111111111111111",
                                                 "66666666666666666666666666666666"]}]}]})",
                                  "sign.json");
    ASSERT_NE(parsed, nullptr);

    LogCapture log;
    GameObject* sign = instantiator.Instantiate(*parsed, m_world, container);
    ASSERT_NE(sign, nullptr);
    auto* renderer = sign->GetComponent<MeshRenderer>();
    ASSERT_EQ(renderer->MaterialCount(), 2);
    EXPECT_EQ(renderer->GetSharedMaterials()[0], resources->GetMaterial({MaterialKey}, "test"));
    // The unknown key still has its slot, drawn with the error look.
    ASSERT_NE(renderer->GetSharedMaterials()[1], nullptr);
    EXPECT_EQ(renderer->GetSharedMaterials()[1]->GetShaderName(), "Error");
    // The key that loaded logs nothing; the one error belongs to slot 1.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "MeshRenderer on 'Sign'"));

    // Without the scene's resources every slot is an error, and the log says why.
    log.Clear();
    // Nothing is bound here. The object is still created, but even the key that loaded gets the
    // error material.
    Container bare;
    GameObject* lost = instantiator.Instantiate(*parsed, m_world, bare);
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->GetComponent<MeshRenderer>()->GetSharedMaterials()[0]->GetShaderName(), "Error");
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "no render resources"));
}

}  // namespace
}  // namespace platform
