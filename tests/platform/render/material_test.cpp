/*
 * Checks how materials hold values and keywords, and how the shader library turns a shader name
 * and those values into draw state. Setters write into a table keyed by property name. Render
 * queue and blend state start from the shader and give way only to an explicit override, which for
 * blending must also be a known factor.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/shader_library.h"

namespace platform {
namespace {

TEST(ShaderProperties, ValuesReadAcrossTheirKinds) {
    ShaderProperties p;
    p.SetColor("_Color", Color(0.1f, 0.2f, 0.3f, 0.4f));
    p.SetInt("_PartCount", 5);
    p.SetFloat("_WorldScale", 0.25f);
    p.SetFloatArray("_UnlockParts", {-1, 1, -1});
    EXPECT_EQ(p.GetVector("_Color"), (Vec4{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_FLOAT_EQ(p.GetFloat("_PartCount"), 5.0f);
    // An int reads as a float and a float as an int, losing its fraction: 0.25 gives 0.
    EXPECT_EQ(p.GetInt("_WorldScale"), 0);
    EXPECT_EQ(p.GetFloatArray("_UnlockParts"), (std::vector<float>{-1, 1, -1}));
    // A value of another kind, or none, gives the fallback.
    EXPECT_EQ(p.GetColor("_PartCount", Color::Red()), Color::Red());
    EXPECT_EQ(p.GetTexture("_Color"), nullptr);
    EXPECT_FLOAT_EQ(p.GetFloat("_Missing", 3.0f), 3.0f);
    p.SetFloat("_WorldScale", 1.0f);  // replaces, does not add
    // Four different names were set; asking for _Missing added none.
    EXPECT_EQ(p.Entries().size(), 4u);
}

TEST(Material, CopiesAreIndependentInstances) {
    Material shared("Pencil");
    shared.SetColor("_Color", Color::Red());
    shared.EnableKeyword("SHINE");
    Material instance = shared;
    instance.SetColor("_Color", Color::Blue());
    instance.DisableKeyword("SHINE");
    EXPECT_EQ(shared.GetMainColor(), Color::Red());
    EXPECT_TRUE(shared.IsKeywordEnabled("SHINE"));
    EXPECT_FALSE(instance.IsKeywordEnabled("SHINE"));
}

TEST(Material, KeywordsFormASet) {
    Material m;
    m.EnableKeyword("LUT");
    m.EnableKeyword("A");
    m.EnableKeyword("LUT");
    // Names come back sorted and without the duplicate, whatever the order of the calls.
    EXPECT_EQ(m.Keywords().Names(), (std::vector<std::string>{"A", "LUT"}));
    m.SetKeyword("A", false);
    m.DisableKeyword("NOT_THERE");
    EXPECT_EQ(m.Keywords().Names(), (std::vector<std::string>{"LUT"}));
}

TEST(Material, RenderQueueComesFromTheShaderUnlessSet) {
    Material opaque("Lit"), glass("Glass"), vignette("Vignette");
    EXPECT_EQ(opaque.GetRenderQueue(), 2000);
    EXPECT_EQ(glass.GetRenderQueue(), 3000);
    EXPECT_EQ(vignette.GetRenderQueue(), 4000);
    opaque.SetRenderQueue(2450);
    EXPECT_EQ(opaque.GetRenderQueue(), 2450);
}

TEST(ShaderLibrary, UnknownShaderFallsBackAndIsReportedOnce) {
    LogCapture log;
    Material a("NoSuchShader"), b("NoSuchShader");
    EXPECT_EQ(ShaderLibrary::Resolve(a.GetShaderName()).name, "Error");
    EXPECT_EQ(ShaderLibrary::Resolve(b.GetShaderName()).name, "Error");
    // Two lookups of one name leave one error, so many materials with the same missing shader do
    // not flood the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "NoSuchShader"));
}

TEST(ShaderLibrary, MaterialBlendPropertiesOverrideTheShaderState) {
    const ShaderInfo& vignette = ShaderLibrary::Resolve("Vignette");
    ShaderProperties p;
    p.SetInt("_BlendSrc", static_cast<int>(BlendFactor::DstColor));
    p.SetInt("_BlendDst", static_cast<int>(BlendFactor::Zero));
    RenderState s = ShaderLibrary::StateFor(vignette, p);
    // Source times DstColor plus destination times Zero is a multiply, which still reads the
    // target and so needs blending on.
    EXPECT_TRUE(s.blend);
    EXPECT_EQ(s.blendSrc, BlendFactor::DstColor);
    EXPECT_EQ(s.blendDst, BlendFactor::Zero);

    p.SetInt("_BlendSrc", 1);  // One, Zero: no blending at all
    // _BlendDst is still Zero from above, so the source would simply overwrite the target.
    EXPECT_FALSE(ShaderLibrary::StateFor(vignette, p).blend);
    p.SetInt("_BlendSrc", 42);  // not a factor: the shader's stays
    EXPECT_EQ(ShaderLibrary::StateFor(vignette, p).blendSrc, vignette.state.blendSrc);
}

}  // namespace
}  // namespace platform
