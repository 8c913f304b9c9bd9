// The scene's lookups of its texture and material assets.

#include "app/demo/scene_assets.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/storage/temp_folder.h"

namespace skrivo {
namespace {

using platform::LogCapture;
using platform::LogLevel;

// A catalogue of a few files in a temporary folder, loaded the way scenes load them.
class SceneAssetsTest : public ::testing::Test {
protected:
    // The first three keys are entries of the catalogue written in SetUp. Each test looks its
    // assets up by these keys, not by file name.
    static constexpr const char* TextureKey = "0123456789abcdef0123456789abcdef";
    static constexpr const char* MaterialKey = "11111111111111111111111111111111";
    static constexpr const char* BrokenKey = "22222222222222222222222222222222";
    // No catalogue entry has this key. Only lost.json refers to it, so that material asks for a
    // texture the loader cannot supply.
    static constexpr const char* MissingTextureKey = "33333333333333333333333333333333";

    // The files are written first, then the catalogue that lists them is parsed and loaded. A
    // failed ASSERT here also keeps the test body from running, so the tests may rely on m_assets
    // being filled.
    void SetUp() override {
        auto folder = m_temp.Path();
        // Two pixels wide, so that a test can read the second pixel at (1, 0) as well as the
        // first.
        platform::Texture2D image(2, 1, platform::Color::Red());
        ASSERT_TRUE(image.SavePng(folder / "red.png"));
        std::ofstream(folder / "bad.png") << "not a picture";
        std::ofstream(folder / "red.json")
            << R"({"shader": "Lit", "properties": {"_MainTex": {"texture": ")" << TextureKey << R"("}}})";
        std::ofstream(folder / "lost.json")
            << R"({"shader": "Lit", "properties": {"_Color": "#00ff00", "_MainTex": {"texture": ")"
            << MissingTextureKey << R"("}}})";
        std::string catalog =
            std::string(R"({"assets": [)") + R"({"key": ")" + TextureKey +
            R"(", "path": "red.png", "type": "texture", "labels": ["S"]},)" + R"({"key": ")" + MaterialKey +
            R"(", "path": "red.json", "type": "material", "labels": ["S"]},)" + R"({"key": ")" + BrokenKey +
            R"(", "path": "bad.png", "type": "texture", "labels": ["S"]},)" +
            R"({"key": "44444444444444444444444444444444", "path": "lost.json", "type": "material", "labels": ["S"]}]})";
        auto parsed = platform::AssetCatalog::Parse(catalog, "test catalogue");
        ASSERT_TRUE(parsed.has_value());
        // The loader's work is queued on the world's scheduler for the next frame, so a load moves
        // on only while the world is stepped. The callback reaches m_world through this fixture.
        m_loader = std::make_unique<platform::AssetLoader>(
            std::move(*parsed), folder, [this](std::function<void()> work) {
                m_world.GetScheduler().NextFrame(std::move(work)).Detach();
            });
        RegisterSceneAssetTypes(*m_loader);
        auto group = m_loader->LoadByLabel("S");
        // At most ten frames: a load that never ends fails the assertion below and does not hang
        // the test.
        for (int frame = 0; frame < 10 && !group.IsDone(); ++frame) m_world.Step(1 / 60.0f);
        ASSERT_TRUE(group.IsDone());
        // Handles are added without asking whether their load succeeded, since the tests also
        // cover what a lookup makes of a failed one.
        for (const auto& handle : group.Handles()) m_assets.Add(handle);
    }

    platform::testing::TempFolder m_temp;
    platform::World m_world;
    std::unique_ptr<platform::AssetLoader> m_loader;
    SceneAssets m_assets;
};

TEST_F(SceneAssetsTest, MaterialsAreBuiltOnceWithTheirTextures) {
    LogCapture log;
    auto material = m_assets.Material({MaterialKey}, "test");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetShaderName(), "Lit");
    auto texture = material->GetMainTexture();
    ASSERT_NE(texture, nullptr);
    // The same object, not an equal copy: the material and a direct lookup share one texture.
    EXPECT_EQ(texture, m_assets.Texture({TextureKey}, "test"));
    EXPECT_EQ(texture->GetPixel32(1, 0), (platform::Color32{255, 0, 0, 255}));
    EXPECT_EQ(m_assets.Material({"11111111111111111111111111111111"}, "test"), material);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SceneAssetsTest, WhatCannotBeFoundIsNullWithAnErrorNamingWhoAsked) {
    LogCapture log;
    EXPECT_EQ(m_assets.Texture({BrokenKey}, "the mask"), nullptr);       // it failed to decode
    EXPECT_EQ(m_assets.Texture({MaterialKey}, "the artwork"), nullptr);  // a material, not a texture
    EXPECT_EQ(m_assets.Material({}, "the frame"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    for (const char* who : {"the mask", "the artwork", "the frame"})
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, who)) << who;

    // A material whose texture is missing keeps its other values and the shader's texture.
    log.Clear();
    // The log was cleared just above, so the error checked below comes from this lookup, which is
    // when the missing texture is noticed.
    auto lost = m_assets.Material({"44444444444444444444444444444444"}, "test");
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->GetMainColor(), platform::Color::Green());
    EXPECT_FALSE(lost->HasProperty("_MainTex"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, MissingTextureKey));
}

}  // namespace
}  // namespace skrivo
