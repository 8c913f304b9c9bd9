/*
 * Checks how a front and back colour pair blends between two pairs, and how it passes through a
 * material. The blending cases use plain values with no material; the others write a pair to a
 * material and read it back by property name.
 */
#include <gtest/gtest.h>

#include "platform/render/material.h"
#include "rendering/halvex_shader_colors.h"

namespace skrivo {
namespace {

TEST(HalvexShaderColors, LerpClampsLerpUnclampedGoesBeyond) {
    const HalvexShaderColors a{{0, 0, 0, 1}, {1, 1, 1, 1}};
    const HalvexShaderColors b{{1, 0.5f, 0, 1}, {0, 0, 0, 0}};
    EXPECT_EQ(HalvexShaderColors::Lerp(a, b, 0.5f), (HalvexShaderColors{{0.5f, 0.25f, 0, 1}, {0.5f, 0.5f, 0.5f, 0.5f}}));
    EXPECT_EQ(HalvexShaderColors::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(HalvexShaderColors::Lerp(a, b, -1.0f), a);
    // Beyond 1 the result is a + t * (b - a): front green gives 0 + 2 * 0.5 = 1, and alpha stays 1
    // because both ends have 1.
    EXPECT_EQ(HalvexShaderColors::LerpUnclamped(a, b, 2.0f).front, platform::Color(2, 1, 0, 1));
    EXPECT_EQ(HalvexShaderColors::LerpUnclamped(a, b, -1.0f).back, platform::Color(2, 2, 2, 2));
}

TEST(HalvexShaderExtensions, ReadsAndWritesTheFrontAndBackColours) {
    platform::Material pencil("Pencil");
    HalvexShaderExtensions::SetColors(pencil, {platform::Color::Red(), platform::Color::Blue()});
    EXPECT_EQ(pencil.GetColor("_Color"), platform::Color::Red());
    EXPECT_EQ(pencil.GetColor("_ColorBack"), platform::Color::Blue());
    EXPECT_EQ(HalvexShaderExtensions::GetColors(pencil), (HalvexShaderColors{platform::Color::Red(), platform::Color::Blue()}));
    // A material given neither colour reads as a default pair.
    EXPECT_EQ(HalvexShaderExtensions::GetColors(platform::Material("Lit")), HalvexShaderColors{});
}

}  // namespace
}  // namespace skrivo
